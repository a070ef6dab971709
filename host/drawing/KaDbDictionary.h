#pragma once

#include "host/drawing/KaDbObject.h"

/// Named references to objects, in the order they were added. Names compare exactly. An object entered
/// is held by the database, through its stub, beside the caller's own reference; entering one throws
/// `eInvalidInput` outside a database and as `addKaDbObject` does. Not thread-safe, as every object.
class KaDbDictionary : public KaDbObject {
public:
    KA_DECLARE_CLASS(KaDbDictionary);

    struct Entry {
        KaString name;
        KaDbObjectId id;
    };

    /// Null when absent.
    KaDbObjectId getAt(const KaString& name) const;
    /// Replaces the entry of that name, or appends one; the object becomes owned by this dictionary.
    void setAt(const KaString& name, const KaDbObjectId& id);
    /// Adds `object` to this dictionary's database and enters it.
    KaDbObjectId setAt(const KaString& name, KaDbObject* object);
    bool remove(const KaString& name);

    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<Entry>& entriesForFiling() { return entries_; }
    bool isHardOwner() const { return hardOwner_; }
    void setHardOwner(bool hard);
    std::int16_t mergeStyle() const { return mergeStyle_; }
    void setMergeStyle(std::int16_t style);

    void dwgOutFields(KaDbDwgFiler* filer) const override;
    void dwgInFields(KaDbDwgFiler* filer) override;

private:
    std::vector<Entry> entries_;
    bool hardOwner_ = false;
    std::int16_t mergeStyle_ = 1;
};
