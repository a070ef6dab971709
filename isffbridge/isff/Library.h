#pragma once

#include "isffbridge/isff/RecordsList.h"

#include "host/root/KaStreamBuf.h"

#include <memory>

class CIsffStream;
class CIsffOutStream;

/// Declared only: the operations that take one ignore it.
class I_dgProgress;

/// The entry point to the design-file model. Every failure throws `KaError`, with code 5 for a failed
/// load, save or argument. The caller owns each list returned and gives it back through `DeleteList`.
class I_dgLibrary {
public:
    virtual I_dgRecordsList* LoadFile(KaString path, I_dgProgress* progress) = 0;
    virtual I_dgRecordsList* LoadFile(KaStreamBufPtr& stream, I_dgProgress* progress) = 0;
    /// A new design from the seed design "seed3d.dgn" or "seed2d.dgn".
    virtual I_dgRecordsList* CreateFile(bool is3d) = 0;
    /// Replaces the file whole: a failed save leaves it as it was. A list with a released place, at any
    /// depth, throws `KaError(eInvalidInput)`.
    virtual void SaveFile(KaString path, I_dgRecordsList* list) = 0;
    virtual void DeleteList(I_dgRecordsList* list) = 0;
    /// The bytes the record takes when written, its frame included.
    virtual unsigned GetLength(I_dgRecHeader* record) = 0;
    /// The bytes the records of the list take when written; 0 for a null list.
    virtual unsigned GetLength(I_dgRecordsList* list) = 0;

protected:
    ~I_dgLibrary() = default;
};

/// Stateless; calls on different lists may run on different threads.
class I_dgLibraryImpl : public I_dgLibrary {
public:
    /// When true, deleted elements are read and written like any other. Nothing here sets it.
    static bool m_bProcessDeleted;
    /// A cell whose written size reaches this is split into shared cells.
    static constexpr unsigned long m_ulMaxEntitySize = 0x18000;

    I_dgRecordsList* LoadFile(KaString path, I_dgProgress* progress) override;
    I_dgRecordsList* LoadFile(KaStreamBufPtr& stream, I_dgProgress* progress) override;
    I_dgRecordsList* CreateFile(bool is3d) override;
    void SaveFile(KaString path, I_dgRecordsList* list) override;
    void DeleteList(I_dgRecordsList* list) override;
    unsigned GetLength(I_dgRecHeader* record) override;
    unsigned GetLength(I_dgRecordsList* list) override;

    /// As `LoadFile`, for a caller that then takes the records one after another, in the list's order,
    /// and releases those it is done with: the simple graphics at the top of the design (lines, line
    /// strings, shapes, curves, ellipses, arcs and texts, but never the first element) are read only
    /// when the list is asked for them, and the file's bytes stay with the list until then. The list
    /// answers every call as the list of `LoadFile` would. A stream over one block of memory is read in
    /// place: the list holds the stream while it has places still to read, and nothing may write to it
    /// until then.
    I_dgRecordsList* LoadFileOnDemand(KaString path);
    I_dgRecordsList* LoadFileOnDemand(KaStreamBufPtr& stream);
    /// Reads the element at `start` of a design of that dimension for the top of `list`, as the load of
    /// the whole design would have read it there: damaged, it is kept raw.
    std::unique_ptr<CRecHeader> readElementAt(CIsffStream& stream, CIsffRecordsList& list,
                                              std::uint64_t start, bool is3D);

    /// Reads elements into `list` until the end of the design, the stream position `endPosition` or
    /// `count` more counted headers (-1 for no bound). A damaged element is dropped and the reading goes
    /// on after it.
    void LoadDGNFile(CIsffStream& stream, long endPosition, CIsffRecordsList* list, int count,
                     I_dgProgress* progress);
    /// As above, for the children of a container at `depth`; deeper than `halvex::kMaxNesting` throws
    /// `KaError(eInvalidInput)`.
    void LoadDGNFile(CIsffStream& stream, long endPosition, CIsffRecordsList* list, int count, int depth);

    /// Writes the records of the list; a cell or shared cell definition too long for one element is
    /// written split into shared cells.
    void SaveDGNFile(CIsffOutStream& stream, CIsffRecordsList* list);
    /// A null record, or one that has no writer, throws `KaError(eInvalidInput)`.
    void SaveEntity(CIsffOutStream& stream, const I_dgRecHeader* record);
    /// Writes a record of a list, at any depth, as the list is written: a cell or shared cell
    /// definition too long for one element is written split into shared cells.
    void saveListed(CIsffOutStream& stream, CRecHeader& record);

    /// Cuts the children of a list into runs of at most `m_ulMaxEntitySize` bytes written; `ends`
    /// receives the exclusive end of each, allocated with new[], which the caller deletes.
    bool QuerySplitBlock(I_dgRecordsList* list, unsigned& count, unsigned** ends);
    /// Widens the range by the record's and its children's, and sets the bits of their levels and
    /// classes.
    void QueryElemValuesRecursive(const I_dgRecHeader* record, HN_VERTEX& low, HN_VERTEX& high,
                                  long& levelsUsed, short& classMap);
    /// A new shared cell definition of that name holding copies of the records `start` to `end - 1`.
    CIsffSharedCellDef* CreateSharedCellDef(I_dgRecordsList* list, unsigned start, unsigned end,
                                            const char* name);
    /// Writes a cell or shared cell definition as a container of shared cells, their definitions going
    /// to the stream; false, and nothing written, when it cannot.
    bool SaveSplitList(CIsffOutStream& stream, I_dgRecHeader* record, unsigned long length);

private:
    /// Runs the load of the design from `stream`, the top-level simple graphics left pending when
    /// `onDemand`.
    void loadElements(CIsffStream& stream, long endPosition, CIsffRecordsList* list, int count, int depth,
                      bool onDemand);
    /// `CIsffStream` for the whole of `input`, read in place when it lies in one block of memory.
    static std::unique_ptr<CIsffStream> streamOf(KaStreamBufPtr& input);
    /// What the record takes written in the dimension of `like`.
    unsigned measured(const CIsffOutStream& like, const I_dgRecHeader* record);
    bool querySplitBlock(const CIsffOutStream& like, I_dgRecordsList* list, unsigned& count, unsigned** ends);
};

namespace isff {

/// Whether the writer writes the record: deleted ones only when asked.
bool isWritten(const CRecHeader& record);
/// Writes the records of a container one nesting level deeper and finishes the last of them; answers
/// the number of element headers written.
std::uint32_t writeNested(CIsffOutStream& stream, const CIsffRecordsList& list);

} // namespace isff

/// The one library object.
extern I_dgLibraryImpl I_dgLibraryObject;
