#pragma once

#include "isffbridge/isff/RecHeader.h"
#include "isffbridge/isff/VertexArray.h"

#include "host/root/KaStreamBuf.h"

class I_dgColorMap;
class I_dgSharedCellDef;
class CIsffSharedCellDef;
class CIsffColorMap;
class CIsffLevelSymbology;
class CIsffNamedLevel;
class CIsffMicroStationTCB;
class CIsffTagSet;
class CIsffStream;

#include <cstdint>
#include <memory>
#include <vector>

/// Where the elements nested in a container end: at a stream position, or after a number of counted
/// headers (-1 for no bound).
struct NestedBound {
    long endPosition = -1;
    int count = -1;
};

/// The records of one level of a design: the whole file, or the children of a container.
class I_dgRecordsList {
public:
    /// Destroys every record of the list.
    virtual ~I_dgRecordsList() = default;
    /// The design's colour map, or null.
    virtual I_dgColorMap* GetColorMap() = 0;
    /// The first record when it is the control block (type 9), else null; deleted elements kept raw
    /// before it only so that the design comes back whole are passed over.
    virtual I_dgRecHeader* GetFileSettings() = 0;
    /// The first level symbology read; without one, a new one appended to the list.
    virtual CIsffLevelSymbology* GetLevelSymbology() = 0;
    /// The last application control block read, or null.
    virtual CIsffMicroStationTCB* GetMicroStationTCB() = 0;
    /// Appends a new default record of the type and level; kinds the model keeps raw become unknown
    /// records.
    virtual I_dgRecHeader* Create(KaDgElement::ElementTypes type, unsigned short level) = 0;
    /// Appends a shared cell definition holding a copy of the elements of a cell (1, 2 or 34); null,
    /// and nothing appended, for any other record.
    virtual I_dgSharedCellDef* AddSharedCellDefinition(I_dgRecHeader* source) = 0;
    /// Null when `index` is not below the count.
    virtual I_dgRecHeader* GetRecordAt(unsigned index) = 0;
    virtual unsigned GetCount() = 0;
    /// The first display record, depth first, whose association number is `id`; 0 finds the first one
    /// without an association linkage.
    virtual I_dgRecHeader* GetElementByAssocID(AssociationId id) const = 0;
};

/// The owning, ordered list of records. Not thread-safe.
///
/// A list may hold places whose record is read from the file's bytes only when it is first asked for
/// (see `I_dgLibraryImpl::LoadFileOnDemand`): `GetRecordAt` and `at` read that one, and any walk over
/// the whole list (`begin`, the searches, saving) reads all that are left first, so that every caller
/// sees the list that a whole load gives.
class CIsffRecordsList : public I_dgRecordsList {
public:
    CIsffRecordsList();
    CIsffRecordsList(const CIsffRecordsList&) = delete;
    CIsffRecordsList& operator=(const CIsffRecordsList&) = delete;
    ~CIsffRecordsList() override;

    I_dgColorMap* GetColorMap() override;
    I_dgRecHeader* GetFileSettings() override;
    CIsffLevelSymbology* GetLevelSymbology() override;
    CIsffMicroStationTCB* GetMicroStationTCB() override { return applicationBlock_; }
    I_dgRecHeader* Create(KaDgElement::ElementTypes type, unsigned short level) override;
    I_dgSharedCellDef* AddSharedCellDefinition(I_dgRecHeader* source) override;
    I_dgRecHeader* GetRecordAt(unsigned index) override;
    unsigned GetCount() override { return static_cast<unsigned>(records_.size()); }
    I_dgRecHeader* GetElementByAssocID(AssociationId id) const override;

    bool HasSubRecordsList() const { return true; }
    /// Where the nested elements of the container that this list belongs to end, as its reader found.
    virtual NestedBound nestedBound() const { return {}; }
    /// Replaces the records with deep copies of those of `other`.
    void copyRecordsFrom(const CIsffRecordsList& other);
    /// The first record of the type (and level, unless 0) from `startIndex` on, searching the
    /// children of each record that has some when `recursive`.
    CRecHeader* Find(int type, unsigned level, bool recursive, int startIndex) const;
    /// Destroys the list; nothing for a null list.
    static void Release(CIsffRecordsList* list) { delete list; }

    std::size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }
    /// Throws `KaError_InvalidIndex` outside the list.
    CRecHeader& at(std::size_t index) const;
    /// Destroys every record.
    void clear()
    {
        records_.clear();
        namedLevels_ = nullptr;
    }
    /// Takes ownership; answers the record.
    CRecHeader* append(std::unique_ptr<CRecHeader> record);
    /// Destroys the records for which `drop` answers true; none of them may be a design-wide record.
    template <class Drop>
    void eraseIf(Drop drop)
    {
        readAllPending();
        std::erase_if(records_, [&](const std::unique_ptr<CRecHeader>& record) {
            if (!record || !drop(*record))
                return false;
            forget(record.get());
            return true;
        });
    }
    /// Destroys the record at `index` and leaves its place empty: `GetRecordAt` answers null there, and
    /// the list's searches pass over it. For a read that has taken what it needs of the record; saving
    /// or measuring a list with an empty place throws `KaError(eInvalidInput)`.
    void releaseAt(std::size_t index);

    auto begin() const
    {
        readAllPending();
        return records_.begin();
    }
    auto end() const { return records_.end(); }

    /// Appends a place for the element whose frame starts at `start` in the bytes that `keepSource`
    /// will hand over, to be read in the dimension `is3D`.
    void appendPending(std::uint64_t start, bool is3D);
    /// Takes the stream whose bytes the pending places are read from, and the stream those bytes lie in
    /// when it reads them in place; with none pending, lets them go.
    void keepSource(std::unique_ptr<CIsffStream> source, KaStreamBufPtr holder = {});
    /// Whether the record at `index` is still to be read: a walk that needs only what the element's
    /// kind tells can pass over it without reading it.
    bool isPending(std::size_t index) const { return index < pending_.size() && pending_[index].held; }
    bool hasPending() const { return pendingLeft_ > 0; }

    /// The design-wide records, which are records of this list; the loop sets them after a good read.
    void setColorMap(CIsffColorMap* colorMap) { colorMap_ = colorMap; }
    void setLevelSymbology(CIsffLevelSymbology* symbology) { levelSymbology_ = symbology; }
    /// The cached level symbology, without making one.
    CIsffLevelSymbology* cachedLevelSymbology() const { return levelSymbology_; }
    /// The named-level record that the list's later named-level elements go into, once found.
    void setNamedLevels(CIsffNamedLevel* levels) { namedLevels_ = levels; }
    CIsffNamedLevel* namedLevels() const { return namedLevels_; }
    void setMicroStationTCB(CIsffMicroStationTCB* block) { applicationBlock_ = block; }
    void addTagSet(CIsffTagSet* tagSet) { tagSets_.push_back(tagSet); }
    const std::vector<CIsffTagSet*>& tagSets() const { return tagSets_; }

    /// The storage of the vertices read into the list and its containers, which outlives their records.
    VertexArena* vertexArena() { return &vertexArena_; }

private:
    struct Pending {
        std::uint32_t start = 0;
        bool held = false;
        bool is3D = false;
    };

    /// Lets go of the list's pointers to `record`, which is being destroyed.
    void forget(const CRecHeader* record);
    /// Reads the pending record at `index` into its place.
    void readPending(std::size_t index) const;
    void readAllPending() const
    {
        if (pendingLeft_ > 0)
            readAllPendingNow();
    }
    void readAllPendingNow() const;
    /// Marks the place read and lets go of the bytes before the next pending element.
    void settle(std::size_t index) const;

    VertexArena vertexArena_;
    // Mutable for the places read on demand, which a const walk fills in as a whole load would have.
    mutable std::vector<std::unique_ptr<CRecHeader>> records_;
    mutable std::vector<Pending> pending_;
    mutable std::size_t pendingLeft_ = 0;
    mutable std::size_t firstPending_ = 0;
    mutable KaStreamBufPtr sourceHolder_;
    mutable std::unique_ptr<CIsffStream> source_;
    CIsffColorMap* colorMap_ = nullptr;
    CIsffLevelSymbology* levelSymbology_ = nullptr;
    CIsffNamedLevel* namedLevels_ = nullptr;
    CIsffMicroStationTCB* applicationBlock_ = nullptr;
    std::vector<CIsffTagSet*> tagSets_;
};
