#pragma once

#include "host/design/KaDgElementId.h"
#include "host/geometry/KaGePoint3d.h"
#include "host/root/KaString.h"
#include "isffbridge/isff/AssocPoint.h"
#include "isffbridge/isff/RecordsList.h"
#include "isffbridge/isff/Settings.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Dgn7to8 {

struct KaDgn7SymbolPatternAssocItem {
    KaString name;
    KaDgElementId element;
};

struct KaDgn7ReferenceNum {
    unsigned char number = 0;
    KaDgElementId reference;
    KaDgElementId owner;
};

/// What one conversion learns about links between elements, for the passes that run once every
/// element exists. The records list and the settings belong to the read, which outlives the context.
/// Look-ups answer the first entry added for a key, and a miss gives the null id or 0. One thread.
class DG7Context {
public:
    struct KaDgV7LineStyleAssocItem {
        unsigned v7 = 0;
        unsigned v8 = 0;
    };
    struct KaDgV7TagAssocItem {
        KaDgElementId tag;
        const I_dgRecHeader* record = nullptr;
    };

    /// `records` may be null; then there are no settings.
    explicit DG7Context(I_dgRecordsList* records);

    I_dgRecordsList* records() const { return records_; }
    I_dgSettings* settings() const { return settings_; }

    /// Throws `KaError(eDuplicateKey)` for an id that is already mapped; the first mapping stays.
    void AddAssociation(AssociationId id, const KaDgElementId& element);
    KaDgElementId GetUID8ByAssocID(AssociationId id) const;

    void addLineStyleAssociation(unsigned v7, unsigned v8);
    unsigned getLineStyleV8(unsigned v7) const;
    void clearLineStyleAssociations();

    void addSymbolPatternAssociation(KaString name, KaDgElementId element);
    unsigned getSymbolPatternItemCount() const { return static_cast<unsigned>(patterns_.size()); }
    /// Throws `KaError_InvalidIndex` out of range, as do the other item getters.
    KaDgn7SymbolPatternAssocItem getSymbolPatternItem(unsigned index) const;
    void clearSymbolPatternAssociations() { patterns_.clear(); }

    void setTagIdByRecHandlerPtr(KaDgElementId& tag, I_dgRecHeader* record);
    KaDgElementId getTagIdByRecHandlerPtr(const I_dgRecHeader* record) const;
    void clearTagIdByRecHandlerPtrArray();

    void addReferenceNumberItem(unsigned char number, KaDgElementId reference, KaDgElementId owner);
    unsigned getReferenceNumberItemCount() const { return static_cast<unsigned>(referenceNumbers_.size()); }
    KaDgn7ReferenceNum getReferenceNumberItem(unsigned index) const;
    void clearReferenceNumbers() { referenceNumbers_.clear(); }
    void addReferenceOrderItem(KaDgElementId element) { referenceOrders_.push_back(std::move(element)); }
    unsigned getReferenceOrderItemCount() const { return static_cast<unsigned>(referenceOrders_.size()); }
    KaDgElementId getReferenceOrderItem(unsigned index) const;

    /// Each id once, in order of first addition.
    void addSmartSolidId(const KaDgElementId& id) { smartSolids_.add(id); }
    void addSolidId(const KaDgElementId& id) { solids_.add(id); }
    const std::vector<KaDgElementId>& getSmartSolidIdArray() const { return smartSolids_.ids; }
    const std::vector<KaDgElementId>& getSolidIdArray() const { return solids_.ids; }
    void claerSmartSolidIdArray() { smartSolids_.clear(); }
    void claerSolidIdArray() { solids_.clear(); }

    void setUORPreStorageUnitsFactor(double factor) { uorFactor_ = factor; }
    double getUORPreStorageUnitsFactor() const { return uorFactor_; }
    /// The control block's units as stored, without defaults. Without settings, the defaults of a
    /// new design.
    void GetUnits(I_dgSettings::UNITS& units) const;
    /// Subunits per master unit x UORs per subunit, as stored.
    double GetScaleFactor() const;

    /// The point a vertex stands for: its own coordinates, or where its association leads (mode 1).
    KaGePoint3d GetAbsoluteVertex(const HN_VERTEX_A& vertex, HN_COORD_MODE mode) const;
    /// Throws `KaError(eInvalidInput)` when the target is missing, or when resolving the point leads
    /// back to itself or deeper than the nesting limit.
    KaGePoint3d _translateAssocPoint(const HN_ASSOC_POINT& point) const;
    /// The intersection of the two elements; (0, 0, 0) when they do not meet or cannot be intersected.
    /// A missing element throws `KaError(eInvalidInput)`.
    KaGePoint3d _getIntersection(AssociationId first, AssociationId second, unsigned char firstIndex,
                                 unsigned char secondIndex, unsigned char choice) const;
    KaGePoint3d _getEntityOrigin(const I_dgRecHeader* record) const;
    /// The box of the components, as minimum and maximum; both (0, 0, 0) when nothing adds a point.
    std::pair<KaGePoint3d, KaGePoint3d> _getComplexShapeExtents(I_dgRecordsList* components) const;
    /// The first record, depth first, whose display header carries `id`; null for id 0 or none.
    I_dgRecHeader* findByAssocId(AssociationId id) const;

private:
    // Ids of the database that the first id came from are marked by handle, which is cheaper than
    // hashing; any others, and those of handles too large to mark, are hashed.
    struct UniqueIds {
        std::vector<KaDgElementId> ids;
        const KaDgDatabase* database = nullptr;
        std::vector<bool> seenHandles;
        std::unordered_set<KaDgElementId> seenElsewhere;
        void add(const KaDgElementId& id);
        bool firstTime(const KaDgElementId& id);
        void clear();
    };

    I_dgRecordsList* records_;
    I_dgSettings* settings_ = nullptr;
    std::unordered_map<AssociationId, KaDgElementId> associations_;
    UniqueIds smartSolids_, solids_;
    std::vector<KaDgn7SymbolPatternAssocItem> patterns_;
    std::vector<KaDgV7LineStyleAssocItem> lineStyles_;
    std::unordered_map<unsigned, unsigned> firstLineStyle_;
    std::vector<KaDgV7TagAssocItem> tags_;
    std::unordered_map<const I_dgRecHeader*, KaDgElementId> firstTag_;
    std::vector<KaDgn7ReferenceNum> referenceNumbers_;
    std::vector<KaDgElementId> referenceOrders_;
    double uorFactor_ = 1.0;

    // Resolution works on the loaded records, which do not change during a read, so each distinct
    // point is worked out once; a point met again while it is being worked out is a cycle.
    struct PointKey;
    struct PointMemo;
    mutable std::shared_ptr<PointMemo> pointMemo_;
};

} // namespace Dgn7to8
