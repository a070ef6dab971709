#include "isffbridge/isff/Library.h"

#include "isffbridge/isff/CIsffOutStream.h"
#include "isffbridge/isff/CIsffStream.h"
#include "isffbridge/isff/Cell.h"
#include "isffbridge/isff/CellNameMap.h"
#include "isffbridge/isff/ElementFactory.h"

#include "common/Limits.h"
#include "common/ScopeGuard.h"
#include "host/root/KaMemoryStream.h"
#include "host/root/KaSystemServices.h"

#include <limits>
#include <memory>

bool I_dgLibraryImpl::m_bProcessDeleted = false;
I_dgLibraryImpl I_dgLibraryObject;

namespace {

constexpr unsigned kRasterDataType = KaDgElement::kRasterData;
// The header word and the count of words that follow it.
constexpr std::uint64_t kFrameHeaderBytes = 4;

/// Runs `load` on a new list, which the caller then owns; any failure destroys the list and becomes
/// `KaError(eInvalidInput)`.
template <class Load>
CIsffRecordsList* loadedList(Load load, bool emptyAccepted)
{
    auto list = std::make_unique<CIsffRecordsList>();
    try {
        load(*list);
    } catch (const std::exception& error) {
        throw KaError(eInvalidInput, KaString(std::string("cannot load the design: ") + error.what()));
    }
    if (list->empty() && !emptyAccepted)
        throw KaError(eInvalidInput, "the design holds no element");
    return list.release();
}

/// Where an element stands in the stream.
struct Frame {
    std::uint16_t headerWord;
    std::uint64_t bodyStart, end;
};

/// A damaged element kept as its raw bytes, so that saving the design gives it back and the elements
/// around it keep their places. Null when reading it went on into the elements after it, or when its
/// bytes are not all there.
std::unique_ptr<CRecHeader> keptRaw(CIsffStream& stream, const Frame& frame)
{
    if (stream.elementEnd() != frame.end || frame.end > stream.length())
        return nullptr;
    KaBinaryData body(frame.end - frame.bodyStart);
    stream.seek(frame.bodyStart);
    stream >> body;
    auto raw = std::make_unique<CIsffUnknown>(frame.headerWord);
    raw->setData(std::move(body));
    raw->markStandsInForSkipped();
    return raw;
}

// A place that a read released has lost its element: the list cannot give its design back.
void requireHeld(const CRecHeader* record)
{
    if (!record)
        throw KaError(eInvalidInput, "a record of the list was released");
}

CIsffRecordsList* asList(I_dgRecordsList* list)
{
    auto* records = dynamic_cast<CIsffRecordsList*>(list);
    if (!records)
        throw KaError(eInvalidInput, "not a records list of this library");
    return records;
}

} // namespace

void I_dgLibraryImpl::LoadDGNFile(CIsffStream& stream, long endPosition, CIsffRecordsList* list, int count,
                                  I_dgProgress*)
{
    LoadDGNFile(stream, endPosition, list, count, 0);
}

void I_dgLibraryImpl::LoadDGNFile(CIsffStream& stream, long endPosition, CIsffRecordsList* list, int count,
                                  int depth)
{
    loadElements(stream, endPosition, list, count, depth, false);
}

void I_dgLibraryImpl::loadElements(CIsffStream& stream, long endPosition, CIsffRecordsList* list, int count,
                                   int depth, bool onDemand)
{
    if (depth > halvex::kMaxNesting)
        throw KaError(eInvalidInput, "containers are nested too deeply");
    const std::uint64_t target = std::uint64_t(stream.elementCounter()) + static_cast<std::uint64_t>(count);
    // What is read into the list, its containers included, takes its vertices from the list's arena.
    VertexArena* const outerArena = stream.vertexArena();
    if (depth == 0)
        stream.setVertexArena(list->vertexArena());
    const halvex::ScopeGuard restoreArena([&] { stream.setVertexArena(outerArena); });
    bool readRasterData = false;
    while (true) {
        if (count != -1 && stream.elementCounter() >= target)
            return;
        // Between the elements of the design, nothing before the next one is read again, unless an
        // element before it is still to be read.
        if (depth == 0 && !list->hasPending())
            stream.releaseBefore(stream.elementEnd());
        try {
            stream.SeekToNextEntity();
        } catch (const KaError&) {
            return; // the design ends without an end marker
        }
        if (endPosition != -1 && stream.position() >= static_cast<std::uint64_t>(endPosition))
            return;
        CRecHeader* header = nullptr;
        try {
            header = stream.GetNextRecHeader();
        } catch (const KaError&) {
            return; // a frame cut short by the end of the stream
        }
        if (header->GetType() == CRecHeader::kEndOfDesignType)
            return;
        // The raster data of a raster header is its last child. Raster data at the top level ends
        // nothing: stopping there would drop the rest of the design.
        if (readRasterData && header->GetType() != kRasterDataType && depth > 0) {
            stream.handBack();
            return;
        }
        if (header->IsDeleted() && !m_bProcessDeleted)
            continue;
        readRasterData = readRasterData || header->GetType() == kRasterDataType;
        const Frame frame{header->headerWord(), stream.bodyStart(), stream.elementEnd()};
        // Read later, an element whose bytes are all there gives what it gives now: its record, or its
        // raw bytes when damaged. A deleted one is read now: the search for the design's settings passes
        // over those kept raw, and must see what they are.
        if (onDemand && depth == 0 && !list->empty() && !header->IsDeleted() &&
            isff::isSimpleGraphic(header->GetType()) && frame.end <= stream.length()) {
            list->appendPending(frame.bodyStart - kFrameHeaderBytes, stream.is3D());
            continue;
        }
        try {
            isff::ElementContext context{*this, stream, *list, depth};
            if (std::unique_ptr<CRecHeader> record = isff::readElement(context, *header))
                list->append(std::move(record));
        } catch (const KaError&) {
            stream.noteDamaged();
            if (std::unique_ptr<CRecHeader> raw = keptRaw(stream, frame)) {
                list->append(std::move(raw));
                continue;
            }
            if (stream.atEnd())
                return;
        }
    }
}

I_dgRecordsList* I_dgLibraryImpl::LoadFile(KaString path, I_dgProgress*)
{
    return loadedList(
        [&](CIsffRecordsList& list) {
            CIsffStream stream(path);
            LoadDGNFile(stream, -1, &list, -1, 0);
        },
        false);
}

std::unique_ptr<CIsffStream> I_dgLibraryImpl::streamOf(KaStreamBufPtr& input)
{
    if (!input)
        throw KaError(eInvalidInput, "no stream");
    // A stream over one block of memory is read in place: copying it would touch every page of the
    // design a second time.
    if (const auto* flat = dynamic_cast<const KaFlatMemStream*>(input.get())) {
        const std::span<const std::uint8_t> block = flat->bytes();
        if (block.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
            throw KaError(eInvalidInput, "the design is too long");
        return std::make_unique<CIsffStream>(const_cast<unsigned char*>(block.data()),
                                             static_cast<int>(block.size()));
    }
    // Read whole into pages that the read hands back as it goes on.
    if (input->length() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
        throw KaError(eInvalidInput, "the design is too long");
    return std::make_unique<CIsffStream>(*input);
}

I_dgRecordsList* I_dgLibraryImpl::LoadFile(KaStreamBufPtr& input, I_dgProgress*)
{
    return loadedList([&](CIsffRecordsList& list) { LoadDGNFile(*streamOf(input), -1, &list, -1, 0); },
                      false);
}

I_dgRecordsList* I_dgLibraryImpl::LoadFileOnDemand(KaString path)
{
    return loadedList(
        [&](CIsffRecordsList& list) {
            auto stream = std::make_unique<CIsffStream>(path);
            loadElements(*stream, -1, &list, -1, 0, true);
            list.keepSource(std::move(stream));
        },
        false);
}

I_dgRecordsList* I_dgLibraryImpl::LoadFileOnDemand(KaStreamBufPtr& input)
{
    return loadedList(
        [&](CIsffRecordsList& list) {
            std::unique_ptr<CIsffStream> stream = streamOf(input);
            loadElements(*stream, -1, &list, -1, 0, true);
            // Read in place, the bytes are the stream's: the list holds it while it reads from them.
            list.keepSource(std::move(stream), input);
        },
        false);
}

std::unique_ptr<CRecHeader> I_dgLibraryImpl::readElementAt(CIsffStream& stream, CIsffRecordsList& list,
                                                           std::uint64_t start, bool is3D)
{
    const CRecHeader* header = stream.GetRecHeaderAt(start);
    stream.setIs3D(is3D);
    stream.setVertexArena(list.vertexArena());
    const Frame frame{header->headerWord(), stream.bodyStart(), stream.elementEnd()};
    try {
        isff::ElementContext context{*this, stream, list, 0};
        if (std::unique_ptr<CRecHeader> record = isff::readElement(context, *header))
            return record;
    } catch (const KaError&) {
        stream.noteDamaged();
        if (std::unique_ptr<CRecHeader> raw = keptRaw(stream, frame))
            return raw;
    } catch (const std::exception& error) {
        throw KaError(eInvalidInput, KaString(std::string("cannot load the design: ") + error.what()));
    }
    // Only elements whose bytes are all there are left to be read, and their readers give a record.
    throw KaError(eInvalidInput, "an element of the design cannot be read again");
}

I_dgRecordsList* I_dgLibraryImpl::CreateFile(bool is3d)
{
    return loadedList(
        [&](CIsffRecordsList& list) {
            const KaString path = karxSystemServices()->findFile(is3d ? "seed3d.dgn" : "seed2d.dgn");
            if (path.empty())
                throw KaError(eCannotOpenFile, "the seed design is missing");
            CIsffStream stream(path);
            LoadDGNFile(stream, -1, &list, -1, 0);
        },
        true);
}

void I_dgLibraryImpl::DeleteList(I_dgRecordsList* list)
{
    if (!list)
        throw KaError(eInvalidInput, "no list");
    delete list;
}

void I_dgLibraryImpl::SaveFile(KaString path, I_dgRecordsList* list)
{
    if (!list)
        throw KaError(eInvalidInput, "no list");
    CIsffRecordsList* records = asList(list);
    CIsffOutStream stream(path);
    DPCellNameMap names(records);
    stream.setCellNameMap(&names);
    SaveDGNFile(stream, records);
    for (unsigned long i = 0; i < stream.GetSharedCellDefCount(); ++i)
        SaveEntity(stream, stream.GetSharedCellDefByIndex(i));
    stream.setCellNameMap(nullptr);
    stream << CIsffTermination();
    stream.commit();
}

unsigned I_dgLibraryImpl::measured(const CIsffOutStream& like, const I_dgRecHeader* record)
{
    // Measured in the dimension of the design being written.
    CIsffOutStreamLengthCounter counter;
    counter.setIs3D(like.is3D());
    SaveEntity(counter, record);
    counter.UpdateRecHeader();
    if (counter.length() > 0xFFFFFFFFu)
        throw KaError(eInvalidInput, "a record is too long for the design format");
    return static_cast<unsigned>(counter.length());
}

bool isff::isWritten(const CRecHeader& record)
{
    return !record.IsDeleted() || I_dgLibraryImpl::m_bProcessDeleted;
}

std::uint32_t isff::writeNested(CIsffOutStream& stream, const CIsffRecordsList& list)
{
    if (stream.complexDepth() >= halvex::kMaxNesting)
        throw KaError(eInvalidInput, "containers are nested too deeply");
    const std::uint32_t before = stream.elementCount();
    stream.setComplexDepth(static_cast<short>(stream.complexDepth() + 1));
    const halvex::ScopeGuard lower(
        [&] { stream.setComplexDepth(static_cast<short>(stream.complexDepth() - 1)); });
    for (const auto& record : list) {
        requireHeld(record.get());
        if (isWritten(*record))
            I_dgLibraryObject.saveListed(stream, *record);
    }
    stream.UpdateRecHeader();
    return stream.elementCount() - before;
}

void I_dgLibraryImpl::SaveDGNFile(CIsffOutStream& stream, CIsffRecordsList* list)
{
    for (const auto& record : *list) {
        requireHeld(record.get());
        if (isff::isWritten(*record))
            saveListed(stream, *record);
    }
}

void I_dgLibraryImpl::saveListed(CIsffOutStream& stream, CRecHeader& record)
{
    const unsigned type = record.GetType();
    if (!stream.IsMeasure() &&
        (type == KaDgElement::kCellHeader || type == KaDgElement::kSharedCellDefinition)) {
        const unsigned length = measured(stream, &record);
        if (length >= m_ulMaxEntitySize && SaveSplitList(stream, &record, length))
            return;
    }
    record.write(stream);
}

void I_dgLibraryImpl::SaveEntity(CIsffOutStream& stream, const I_dgRecHeader* record)
{
    if (!record)
        throw KaError(eInvalidInput, "no record");
    const auto* known = dynamic_cast<const CRecHeader*>(record);
    if (!known)
        throw KaError(eInvalidInput, "not a record of this library");
    known->write(stream);
}

unsigned I_dgLibraryImpl::GetLength(I_dgRecHeader* record)
{
    CIsffOutStreamLengthCounter counter;
    SaveEntity(counter, record);
    counter.UpdateRecHeader();
    return static_cast<unsigned>(counter.length());
}

unsigned I_dgLibraryImpl::GetLength(I_dgRecordsList* list)
{
    if (!list)
        return 0;
    CIsffOutStreamLengthCounter counter;
    SaveDGNFile(counter, asList(list));
    counter.UpdateRecHeader();
    return static_cast<unsigned>(counter.length());
}
