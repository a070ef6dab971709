// Reading a model: form and version, header, records, and the working state after them.

#include "satcomposer/core/AUXStreamBinary.h"
#include "satcomposer/core/AUXStreamText.h"
#include "satcomposer/core/Attrib.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/FileFormat.h"
#include "satcomposer/core/Topology.h"

#include "common/ScopeGuard.h"
#include "host/root/KaError.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

namespace ACIS {

namespace {

// Compared whole with the first kFormMarkSize bytes, so a mark of any other length would never
// match.
constexpr const char* kFormMarks[] = {kAcisFormMark, kAsmFormMark};
constexpr std::int64_t kNoVersion = 16777215;
constexpr std::int64_t kTextReaderVersion = 400;

bool isFormMark(std::string_view bytes)
{
    return std::any_of(std::begin(kFormMarks), std::end(kFormMarks),
                       [&](const char* mark) { return bytes == mark; });
}

// The leading decimal number of a text stream's first bytes, after optional white space.
std::int64_t leadingVersion(std::string_view bytes)
{
    // Text such as "  700 12 1 0" gives 700, since parsing stops at the first character that is
    // not a digit. Blank input, a non-number or a value too large for 64 bits gives kNoVersion.
    const std::size_t start = bytes.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos)
        return kNoVersion;
    std::int64_t version = 0;
    const auto [end, error] = std::from_chars(bytes.data() + start, bytes.data() + bytes.size(), version);
    return error == std::errc() ? version : kNoVersion;
}

bool isBody(const ENTITY* entity)
{
    return entity_cast<const Body>(entity) != nullptr;
}

} // namespace

bool File::SatIn(KaStreamBuf* stream, int* versionWord, bool standardSave)
{
    // ImportSC lets a modeling error out as an exception; here that too becomes false.
    try {
        return In(stream, versionWord, standardSave, nullptr, false);
    } catch (...) {
        return false;
    }
}

bool File::In(KaStreamBuf* stream, int* versionWord, bool standardSave, SCAuditInfo* sink, bool singleBody)
{
    // Without a stream the model stays as it is, and only its version is reported.
    if (!stream) {
        if (versionWord)
            *versionWord = static_cast<int>(GetVersion());
        return true;
    }
    // The old model is gone from here on, even if the read then fails.
    Clear();
    // A stream of at most 15 bytes counts as an empty model: the answer is true, and versionWord
    // is not written.
    if (stream->bytesLeft() <= kFormMarkSize)
        return true;
    char mark[kFormMarkSize];
    stream->getBytes(mark, sizeof mark);
    const bool binary = isFormMark(std::string_view(mark, sizeof mark));
    if (!binary) {
        // Text has no mark, so the bytes taken are given back and the header is read from its
        // start. A binary stream stays just past its mark.
        stream->seek(-static_cast<std::int64_t>(kFormMarkSize), KaStreamBuf::kSeekFromCurrent);
        if (!isSatVersionSupported(leadingVersion(std::string_view(mark, sizeof mark))))
            return false;
    }
    AUXStreamBufKAIn buffer(stream);
    buffer.setStreamMode(binary ? AUXStreamBufKAIn::kBinary : AUXStreamBufKAIn::kText);
    if (!Import(buffer, standardSave, singleBody, sink))
        return false;
    if (versionWord)
        *versionWord =
            static_cast<int>(GetVersion() & kVersionMask) | (binary ? kVersionWordBinary : kVersionWordText);
    return true;
}

bool File::Import(AUXStreamBufKAIn& buffer, bool standardSave, bool singleBody, SCAuditInfo* sink)
{
    std::unique_ptr<AUXStreamIn> in;
    // The text reader starts with a provisional version, which ImportHeader replaces with the one
    // in the header.
    if (buffer.streamMode() == AUXStreamBufKAIn::kBinary)
        in = std::make_unique<AUXStreamInBinaryKA>(buffer);
    else
        in = std::make_unique<AUXStreamInTextKA>(buffer, kTextReaderVersion);
    in->setStandardSave(standardSave);
    return ImportSC(*in, singleBody, sink);
}

void File::ImportHeader(AUXStreamIn& in)
{
    in >> header_;
    // Set before anything else is read, so that the owner info and the records are read under the
    // model's own version.
    in.setVersion(header_.version);
    if (header_.version >= kOwnerInfoFrom)
        in >> ownerInfo_;
}

File::RecordsRead File::ImportRecords(AUXStreamIn& in, bool singleBody)
{
    RecordsRead read;
    const std::int64_t count = header_.recordCount;
    // Without a usable count, the loop ends only when CreateFromStream answers something other
    // than a record.
    const bool counted = count != 0 && !(in.isBinary() && header_.version == kCountedBinary);
    std::int64_t bodies = 0;
    for (std::int64_t done = 0; !counted || done < count; ++done) {
        AUXEntityIndex index;
        in >> index;
        ENTITY* entity = nullptr;
        AUXEntityName name;
        if (ENTITY::CreateFromStream(this, in, entity, name) != RecordRead::kRecord)
            break;
        if (index.value >= 0) {
            entity->setIndex(index.value);
            read.numbered = true;
        }
        countForCaches(entity, read);
        // The second body empties the whole model, this entity included, so nothing may touch the
        // records after Clear.
        if (singleBody && isBody(entity) && ++bodies > 1) {
            Clear();
            read.refused = true;
            break;
        }
    }
    return read;
}

bool File::ImportSC(AUXStreamIn& in, bool singleBody, SCAuditInfo* sink)
{
    auditInfo_ = sink;
    const halvex::ScopeGuard resetSink([this] { auditInfo_ = nullptr; });
    // What a failed read leaves is numbered by position again, as between operations: the numbers read
    // may be anything.
    halvex::ScopeGuard renumber([this] {
        // Runs on every exit before the dismiss below: failures, exceptions and the empty model.
        numberedPositions_.clear();
        RestoreIndexing(false, 0);
    });
    ImportHeader(in);
    // A negative record count is damage, not an empty model; binary 105 reads up to its end marker
    // whatever the count says.
    const bool countUsed = !(in.isBinary() && header_.version == kCountedBinary);
    if (!isSatVersionSupported(header_.version) || (countUsed && header_.recordCount < 0))
        return false;
    RecordsRead read;
    try {
        read = ImportRecords(in, singleBody);
    } catch (const SCException& error) {
        if (error.code == eModelingError)
            throw SCException{eModelingError};
        return false;
    } catch (const KaError&) {
        return false;
    }
    if (read.refused)
        return false;
    // finishRead needs at least one record, because InsertAsmHeader looks at the front one.
    if (entities_.empty())
        return true;
    finishRead(read);
    // finishRead has moved records, so they are numbered by position before the check looks at
    // them.
    if (sink && sink->isStrict()) {
        RestoreIndexing(false, 0);
        AcisTopologyCheck(sink);
    }
    // Dismissed first, or the guard would number the records once more after the final numbering.
    renumber.dismiss();
    RestoreIndexing(true, 0);
    return true;
}

// The order matters: references are resolved while numberedPositions_ still matches the table, and
// only then may bodies and header move.
void File::finishRead(const RecordsRead& read)
{
    if (read.numbered)
        placeByRecordNumbers();
    // Only room is reserved here; the caches are filled by CachedEdgesFacesIndex.
    faceCache_.reserve(read.faces);
    edgeCache_.reserve(read.edges);
    vertexCache_.reserve(read.vertices);
    for (ENTITY* entity : entities_)
        entity->ResolvePointers(false);
    numberedPositions_.clear();
    ResetSubtypes();
    PushBodyToFront();
    InsertAsmHeader();
}

// Records with numbers stand in number order; a reference reaches the record carrying its number.
// Numbers are not made into table slots, so a number of 2e9 costs nothing.
void File::placeByRecordNumbers()
{
    // Stable, so records with equal numbers keep their order in the file.
    std::stable_sort(entities_.begin(), entities_.end(), EntComp);
    numberedPositions_.clear();
    numberedPositions_.reserve(entities_.size());
    // Equal numbers: a later record stands one position after the one before it, unless that one
    // carries the greatest number.
    std::int64_t next = 0;
    // Numbers 0, 2, 2, 5 give positions 0, 2, 3, 5. A negative number counts as 0 at the start.
    for (ENTITY* entity : entities_) {
        next = std::max(next, entity->index());
        numberedPositions_.push_back(next);
        // Stepping past the greatest value would overflow, so from there on the position repeats.
        if (next < std::numeric_limits<std::int64_t>::max())
            ++next;
    }
}

bool File::EntComp(ENTITY* const& a, ENTITY* const& b)
{
    return a->index() < b->index();
}

void File::PushBodyToFront()
{
    // A header record at the front keeps its place, and the bodies go right behind it.
    // ExplodeToBodies relies on this, as it stops at the first record that is neither header nor
    // body.
    const auto first = !entities_.empty() && entity_cast<Attrib_Unknown_AsmHeader>(entities_.front())
                           ? entities_.begin() + 1
                           : entities_.begin();
    std::stable_partition(first, entities_.end(), isBody);
}

void File::InsertAsmHeader()
{
    if (Ka_stricmpA(entities_.front()->GetName(static_cast<long>(GetVersion())), "asmheader") == 0)
        return;
    ENTITY* header = Attrib_Unknown_AsmHeader::Create_(this, AUXEntityName{"asmheader"});
    // Create_ has already put the new record at the end of the table; it is taken off there so
    // that it stands only once, at the front.
    entities_.pop_back();
    entities_.insert(entities_.begin(), header);
}

} // namespace ACIS
