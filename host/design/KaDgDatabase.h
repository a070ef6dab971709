#pragma once

#include "host/design/KaDgElement.h"
#include "host/geometry/KaGePoint3d.h"

#include <unordered_map>
#include <vector>

class KaDgColorTable;
class KaDgLevelTable;
class KaDgLineStyleTable;
class KaDgModelTable;
class KaDgSharedCellDefinitionTable;
class KaDgTagDefinitionSetTable;

/// Receives what a database's users have to tell. The stand-in keeps every warning in order.
class KaDgAppServices : public KaRxObject {
public:
    KA_DECLARE_CLASS(KaDgAppServices);

    virtual void warning(const KaString& message) { warnings_.push_back(message); }
    const KaArray<KaString>& warnings() const { return warnings_; }

private:
    KaArray<KaString> warnings_;
};

/// The design database: it holds every placed element under an id that is never given again, and
/// finds an element by id in constant time. Not thread-safe.
class KaDgDatabase : public KaRxObject {
public:
    KA_DECLARE_CLASS(KaDgDatabase);

    KaDgDatabase();
    ~KaDgDatabase() override;

    /// Drops whatever the database held and makes an empty design: the active model "Default", the
    /// active view group of eight views, the level table with the default level (number 0, entry
    /// id 64), the default palette, and empty model, line-style, shared cell definition and tag
    /// definition set tables. Ids handed out before lead nowhere after it. `reservedFlag` is accepted
    /// for the host's signature and changes nothing. Throws `eNotRegistered` when the module's
    /// classes are not registered.
    void initialize(bool reservedFlag = false);

    const KaDgElementId& getActiveModelId() const { return activeModel_; }
    /// The id must be of a model of this database, else `KaError(eInvalidInput)`.
    void setActiveModelId(const KaDgElementId& model);
    const KaDgElementId& getActiveViewGroupId() const { return activeViewGroup_; }

    void setExtMin(const KaGePoint3d& point) { extMin_ = point; }
    void setExtMax(const KaGePoint3d& point) { extMax_ = point; }
    const KaGePoint3d& getExtMin() const { return extMin_; }
    const KaGePoint3d& getExtMax() const { return extMax_; }

    /// The tables; null before `initialize`. The open mode is accepted and changes nothing.
    KaSmartPtr<KaDgModelTable> getModelTable(int mode = KaDg::kForRead) const;
    KaSmartPtr<KaDgLevelTable> getLevelTable(int mode = KaDg::kForRead) const;
    KaSmartPtr<KaDgLineStyleTable> getLineStyleTable(int mode = KaDg::kForRead) const;
    KaSmartPtr<KaDgColorTable> getColorTable(int mode = KaDg::kForRead) const;
    KaSmartPtr<KaDgSharedCellDefinitionTable> getSharedCellDefinitionTable(int mode = KaDg::kForRead) const;
    KaSmartPtr<KaDgTagDefinitionSetTable> getTagDefinitionSetTable(int mode = KaDg::kForRead) const;

    /// Never null.
    KaDgAppServices* appServices() const { return appServices_.get(); }
    void setAppServices(KaSmartPtr<KaDgAppServices> services);

    /// Gives `element` and the components that it holds their ids, with `owner` as the element's
    /// owner. Called by the owners' add operations; an element already placed throws
    /// `KaError(eInvalidInput)`.
    void place(KaDgElement* element, const KaDgElementId& owner);
    /// Gives the id of a placed element, with its owner and its place among the owner's components,
    /// to `successor`, which must not be placed. The element that had the id is no longer placed.
    /// Throws `KaError(eInvalidInput)` for an id that opens nothing or a placed successor.
    void exchangeElement(const KaDgElementId& id, KaDgElement* successor);
    /// The element with this handle; erased ones only when `openErased`.
    KaSmartPtr<KaDgElement> elementAt(std::uint64_t handle, bool openErased) const;
    /// What ids of this database lead through.
    std::shared_ptr<const KaDgDatabaseAnchor> anchor() const { return anchor_; }

    /// The tags attached to an element, in order of attachment (`KaDgTagAssociationReactor`).
    void addTagAttachment(const KaDgElementId& associated, const KaDgElementId& tag);
    KaArray<KaDgElementId> getTagAttachments(const KaDgElementId& associated) const;

    /// Handles given so far, erased elements and those of earlier designs included.
    std::uint64_t handleCount() const { return elements_.size() - 1; }

private:
    KaDgElementId placeTable(KaDgElement* table);
    void placeOne(KaDgElement* element, const KaDgElementId& owner);
    void clear();

    std::shared_ptr<KaDgDatabaseAnchor> anchor_;
    std::vector<KaSmartPtr<KaDgElement>> elements_;
    KaSmartPtr<KaDgAppServices> appServices_;
    KaDgElementId activeModel_, activeViewGroup_;
    KaDgElementId modelTable_, levelTable_, lineStyleTable_, colorTable_, sharedCellTable_, tagSetTable_;
    KaGePoint3d extMin_, extMax_;
    std::unordered_map<std::uint64_t, KaArray<KaDgElementId>> tagAttachments_;
};
