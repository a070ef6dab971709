#pragma once

#include "host/drawing/KaDbDwgFiler.h"
#include "host/root/KaArray.h"

#include <vector>

/// Bits of an object's flag word.
enum KaDbObjectFlags : std::uint32_t {
    kObjectNewlyLoaded = 0x80,
    kObjectNoUndo = 0x20,
    kObjectTransient = 0x200,
    kObjectPendingNotify = 0x4000,
};

/// The extended data that one registered application attached to an object.
struct KaDbXDataEntry {
    KaDbObjectId application;
    KaBinaryData bytes;
    bool operator==(const KaDbXDataEntry&) const = default;
};

/// Base of everything a drawing database holds.
///
/// An object belongs to at most one database, which holds it through its id's stub. Every change goes
/// through `assertWriteEnabled`, which clears the stub's "unchanged" flag. Not thread-safe.
class KaDbObject : public KaRxObject {
public:
    KA_DECLARE_CLASS(KaDbObject);
    ~KaDbObject() override;

    KaDbObjectId objectId() const { return id_; }
    KaDbHandle handle() const { return id_.handle(); }
    KaDbDatabase* database() const { return id_.database(); }
    KaDbObjectId ownerId() const { return owner_; }
    void setOwnerId(const KaDbObjectId& owner);

    const std::vector<KaDbObjectId>& reactors() const { return reactors_; }
    void addPersistentReactor(const KaDbObjectId& reactor);
    std::vector<KaDbObjectId>& reactorsForFiling() { return reactors_; }

    KaDbObjectId extensionDictionary() const { return extensionDictionary_; }
    /// Makes the extension dictionary when there is none; the object must be in a database.
    KaDbObjectId createExtensionDictionary();
    void setExtensionDictionary(const KaDbObjectId& id);

    const std::vector<KaDbXDataEntry>& xData() const { return xData_; }
    void setXData(std::vector<KaDbXDataEntry> entries);

    std::uint32_t objectFlags() const { return flags_; }
    void setObjectFlags(std::uint32_t flags) { flags_ = flags; }
    /// A record that the host attaches to some objects; this stand-in never attaches one.
    bool hasAttachedData() const { return false; }

    /// Clears the stub's "unchanged" flag. Call before every change.
    void assertWriteEnabled();
    /// True sets the changed state; false marks the object as stored, as after loading.
    void setModified(bool modified);
    void erase(bool erasing = true);
    bool isErased() const { return id_.isErased(); }

    /// The class under which the object files itself; its own class for all but proxies.
    virtual KaRxClass* saveAsClass(KaRxClass* ownClass) const { return ownClass; }

    /// The object's own fields; every class calls its base first.
    virtual void dwgOutFields(KaDbDwgFiler* filer) const;
    virtual void dwgInFields(KaDbDwgFiler* filer);
    /// The fields, as the host's serialization of a whole object writes them.
    void dwgOut(KaDbDwgFiler* filer) const { dwgOutFields(filer); }
    void dwgIn(KaDbDwgFiler* filer) { dwgInFields(filer); }
    void dwgOutXData(KaDbDwgFiler* filer) const;
    void dwgInXData(KaDbDwgFiler* filer);
    /// The object in the form in which a file of `version` stores it, for a class that files itself in
    /// a simpler form there. `replacement` is set to the id under which that form is filed, and
    /// `exchangeXData` to whether the extended data moves to it. Null, with `replacement` left null,
    /// for an object filed as it is, as every object of this stand-in is.
    virtual KaSmartPtr<KaDbObject> decomposeForSave(int version, KaDbObjectId& replacement,
                                                    bool& exchangeXData)
    {
        (void)version, (void)replacement, (void)exchangeXData;
        return nullptr;
    }
    /// Finishes a load in an older form; objects of this stand-in have no older form.
    virtual void composeForLoad(int saveType, int version) { (void)saveType, (void)version; }

    /// Two fields that a freshly loaded object has at -1.
    std::int32_t loadMarks[2] = {-1, -1};

private:
    friend class KaDbDatabase;

    KaDbObjectId id_;
    KaDbObjectId owner_;
    std::vector<KaDbObjectId> reactors_;
    KaDbObjectId extensionDictionary_;
    std::vector<KaDbXDataEntry> xData_;
    std::uint32_t flags_ = 0;
};

using KaDbObjectPtr = KaSmartPtr<KaDbObject>;

/// An object's field as a value of a class: `T` if it is one, else null.
template <class T>
KaSmartPtr<T> kadbOpen(const KaDbObjectId& id)
{
    return kaQuery<T>(id.openObject());
}
