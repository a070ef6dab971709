#pragma once

#include "host/design/BlockPool.h"
#include "host/design/Implementation.h"
#include "host/design/KaDgElementId.h"
#include "host/root/KaArray.h"
#include "host/root/KaRxObject.h"

#include <cstdint>
#include <memory>
#include <vector>

class CDGElementGeneral;
class KaDgElementIterator;
class KaDgFileFiler;

/// Base of everything that a design database holds: elements, models, tables and their records.
///
/// An element is made through its class descriptor and belongs to no database until its owner's add
/// operation places it; it then gets its id and keeps it. An owner holds its components, and the
/// database holds every element it placed, so an erased element can still be opened on request.
/// Not thread-safe.
class KaDgElement : public KaRxObject {
public:
    KA_DECLARE_CLASS(KaDgElement);

    /// Type numbers. Those up to 127 are the design-file element types; the stand-in numbers its
    /// own non-graphic kinds from `kModel` on.
    enum ElementTypes : unsigned {
        kCellLibraryHeader = 1,
        kCellHeader = 2,
        kLine = 3,
        kLineString = 4,
        kGroupData = 5,
        kShape = 6,
        kTextNode = 7,
        kDigitizerSetup = 8,
        kDesignFileHeader = 9,
        kLevelSymbology = 10,
        kCurve = 11,
        kComplexString = 12,
        kConic = 13,
        kComplexShape = 14,
        kEllipse = 15,
        kArc = 16,
        kText = 17,
        kSurface = 18,
        kSolid = 19,
        kPointString = 22,
        kCone = 23,
        kBSplineSurface = 24,
        kBSplineCurve = 27,
        kDimension = 33,
        kSharedCellDefinition = 34,
        kSharedCell = 35,
        kMultiLine = 36,
        kTag = 37,
        kDgnStoreComponent = 38,
        kTableEntry = 66,
        kRasterHeader = 87,
        kRasterData = 88,
        kRasterReference = 90,
        kReferenceAttachment = 100,
        kEndOfDesign = 127,
        kModel = 200,
        kTable,
        kTableRecord,
        kViewGroup,
        kView,
        kLevelMask,
        kReferenceOrder,
    };

    KaDgElement();
    ~KaDgElement() override;

    /// Elements live in the database's block pool, whatever class they are of.
    static void* operator new(std::size_t size) { return KaDg::poolAllocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { KaDg::poolFree(block, size); }

    virtual ElementTypes getElementType() const = 0;

    /// Null until the element is placed.
    const KaDgElementId& elementId() const { return id_; }
    /// Null for an element that is not placed or that has no owner (models and tables).
    KaDgElementId ownerId() const
    {
        return ownerHandle_ == 0 ? KaDgElementId() : KaDgElementId(id_.anchor_, ownerHandle_);
    }
    /// The database that holds the element; null before it is placed or after the database is gone.
    KaDgDatabase* database() const { return id_.database(); }
    /// Whether the element is placed in a database.
    bool isDBRO() const { return database() != nullptr; }
    bool isErased() const { return erased_; }
    /// Takes the element out of its owner and marks it and its components erased. `erase(false)`
    /// brings back the mark only; the element stays out of its owner.
    void erase(bool yes = true);

    /// Linkages, filed under a 16-bit id in order of addition. The binary form files the bytes as a
    /// `KaDgBinaryLinkage`.
    void addLinkage(unsigned short linkageId, KaRxObjectPtr linkage);
    void addLinkage(unsigned short linkageId, const KaBinaryData& data);
    /// Appends to `found` the linkages filed under `linkageId`; answers how many there are.
    std::size_t getLinkages(unsigned short linkageId, KaArray<KaRxObjectPtr>& found) const;
    std::size_t linkageCount() const { return linkages_.size(); }

    /// The components, in order of placement; erased ones are no longer among them.
    std::size_t componentCount() const { return components_.size() - removed_; }
    KaSmartPtr<KaDgElement> componentAt(std::size_t index) const;
    /// Walks the components. The flags are accepted for the host's signature and change nothing.
    KaSmartPtr<KaDgElementIterator> createIterator(bool atBeginning = true, bool skipDeleted = true) const;

    /// The host implementation object behind the element; never null.
    CDGElementGeneral* implementation() const;

    /// Writes the element's fields to `filer`, and reads into this element the fields of the next
    /// element in `filer`: those of the classes that the two have in common, as far as the stand-in
    /// knows them (the element base, the graphics element and the cells). The element's id, owner and
    /// components are not fields. Reading at the end of the filer throws `KaError(eEndOfFile)`.
    virtual void dwgOutFields(KaDgFileFiler* filer) const;
    virtual void dwgInFields(KaDgFileFiler* filer);

protected:
    /// Copies the fields, linkages and implementation state of `other`; not its identity.
    KaDgElement& operator=(const KaDgElement& other);
    virtual void copyFieldsFrom(const KaDgElement& source);
    /// Gives back the room that the element's arrays took while they were filled; called as the
    /// element is placed. The values stay as they are.
    virtual void fitStorage() {}

    /// Makes `child` a component, placing it when this element is placed. A placed child keeps its
    /// id; it must have no owner, and this element must be placed in the same database and not be
    /// one of its components. Any other child that is placed or owned throws `KaError(eInvalidInput)`.
    void addComponent(KaDgElement* child);
    /// Replaces the implementation object; classes with their own implementation call it when made.
    void setImplementation(std::unique_ptr<CDGElementGeneral> implementation);

private:
    friend class KaDgDatabase;
    friend class CDGComplexGeneral;

    struct Linkage {
        unsigned short id;
        KaRxObjectPtr object;
    };

    bool removeComponent(const KaDgElement* child);
    void adoptComponent(KaDgElement* child);
    // Removed components leave an empty slot, so that removing takes constant time; the slots are
    // closed up when they are many, or when a component is asked for by index.
    void closeUp() const;
    // The slot that the next component takes; a count beyond the slots throws `eOutOfMemory`.
    std::uint32_t nextSlot() const;

    // First, so that it fills the space the base class leaves.
    bool erased_ = false;
    KaDgElementId id_;
    // The owner is always of the element's own database.
    std::uint64_t ownerHandle_ = 0;
    const KaDgElement* pendingOwner_ = nullptr;
    mutable std::vector<KaSmartPtr<KaDgElement>> components_;
    std::vector<Linkage> linkages_;
    mutable std::uint32_t removed_ = 0;
    mutable std::uint32_t slotInOwner_ = 0;
    // Most elements keep the plain implementation in place; classes with their own set one.
    CDGElementGeneral general_{*this};
    std::unique_ptr<CDGElementGeneral> implementation_;
};

/// Steps over the components of an element as they were when it was made.
class KaDgElementIterator : public KaRxObject {
public:
    explicit KaDgElementIterator(std::vector<KaDgElementId> ids) : ids_(std::move(ids)) {}

    bool done() const { return next_ >= ids_.size(); }
    KaDgElementId objectId() const { return done() ? KaDgElementId() : ids_[next_]; }
    /// The flags are accepted for the host's signature and change nothing.
    void step(bool forward = true, bool skipDeleted = true);

private:
    std::vector<KaDgElementId> ids_;
    std::size_t next_ = 0;
};

/// A linkage of raw bytes, as `addLinkage` files them.
class KaDgBinaryLinkage : public KaRxObject {
public:
    KA_DECLARE_CLASS(KaDgBinaryLinkage);
    KaDgBinaryLinkage() = default;
    explicit KaDgBinaryLinkage(KaBinaryData data) : data_(std::move(data)) {}

    const KaBinaryData& data() const { return data_; }

private:
    KaBinaryData data_;
};
