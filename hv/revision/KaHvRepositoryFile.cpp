#include "hv/revision/KaHvRepositoryFile.h"

#include "common/ScopeGuard.h"
#include "host/root/KaError.h"
#include "host/root/KaMemoryStream.h"
#include "hv/revision/DatabaseBlobs.h"
#include "hv/revision/KaHvSqlAdapters.h"
#include "hv/revision/RecordFields.h"
#include "hv/revision/StorageReads.h"

#include <algorithm>
#include <cstring>

namespace {

struct SectionRow {
    const wchar_t* name;
    std::uint32_t pageSize, firstCode, secondCode;
};

// The sections of a repository file, in the order they are made.
constexpr SectionRow kSections[] = {
    {L"", 0x7400, 1, 0},      {L"Index", 0x1000, 1, 1},     {L"Objects", 0x8000, 2, 2},
    {L"Diffs", 0x8000, 2, 2}, {L"DiffIndex", 0x1000, 1, 1}, {L"Branches", 0x100, 1, 3},
};
constexpr std::uint64_t kIndexEntryBytes = 20 + 8;
constexpr std::uint64_t kDiffEntryBytes = 20 + 8 + 2;
constexpr std::uint64_t kLeastLabelBytes = 4 + 20;
constexpr std::uint64_t kMaxRecord = 0xFFFFFFFFu;

KaPagedSection& sectionOf(const KaPagedFile& file, const wchar_t* name)
{
    KaPagedSection* section = file.findSection(name);
    if (!section)
        throw KaError(eInvalidInput, KaString(L"Invalid file: no section " + std::wstring(name)));
    return *section;
}

std::vector<std::uint8_t> contentOf(KaStreamBuf& stream)
{
    stream.rewind();
    std::vector<std::uint8_t> bytes = stream.getVector(stream.length());
    stream.rewind();
    return bytes;
}

// A run of records read together spans at most this much from its first record, and reads this much
// past its last one, so that the last record of a run is most often whole.
constexpr std::uint64_t kRunWindow = 1 << 20;
constexpr std::uint64_t kRunTail = 1 << 12;
// Looking keys up in digest order, the next entry of the index is most often a few steps on.
constexpr int kIndexSteps = 16;

// The byte-wise order of digests. Their first eight bytes, read as one big-endian number, nearly
// always decide it.
bool digestBefore(const KaHvDigest& a, const KaHvDigest& b)
{
    const auto x = __builtin_bswap64(halvex::loadLittle<std::uint64_t>(a.bytes.data()));
    const auto y = __builtin_bswap64(halvex::loadLittle<std::uint64_t>(b.bytes.data()));
    if (x != y)
        return x < y;
    return std::memcmp(a.bytes.data() + 8, b.bytes.data() + 8, a.bytes.size() - 8) < 0;
}

struct WantedRecord {
    KaHvDigest digest;
    std::uint64_t position = 0;
    std::size_t key = 0;
};

// Keeps the keys that `index` holds whole, with their positions.
void findRecords(const KaHvObjectIndex& index, std::vector<WantedRecord>& wanted)
{
    std::sort(wanted.begin(), wanted.end(),
              [](const WantedRecord& a, const WantedRecord& b) { return digestBefore(a.digest, b.digest); });
    std::size_t found = 0;
    auto entry = index.begin();
    for (const WantedRecord& record : wanted) {
        for (int step = 0;
             step < kIndexSteps && entry != index.end() && digestBefore(entry->first, record.digest); ++step)
            ++entry;
        if (entry != index.end() && digestBefore(entry->first, record.digest))
            entry = index.lower_bound(record.digest);
        if (entry != index.end() && entry->first == record.digest)
            wanted[found++] = {record.digest, entry->second, record.key};
    }
    wanted.resize(found);
}

// The page size this file format gives a section of that name; 0 for a name it has no section of.
std::uint32_t formatPageOf(const KaString& name)
{
    const auto row = std::find_if(std::begin(kSections), std::end(kSections),
                                  [&](const SectionRow& section) { return name == section.name; });
    return row == std::end(kSections) ? 0 : row->pageSize;
}

// Groups follow one another, each from a multiple of the section's page size. The section is read in
// one piece and parsed from memory. No save makes a section without a page size, or one with a larger
// page than the format's, so either is refused, even while the section is empty: each later save would
// pad its group out to such a page.
template <class ReadGroup>
void readGroups(KaPagedSection& section, ReadGroup readGroup)
{
    const std::uint64_t page = section.info().pageSize;
    if (page == 0)
        throw KaError(eInvalidInput, KaString(L"Invalid file: the section \"" + section.info().name +
                                              L"\" has no page size"));
    if (page > formatPageOf(section.info().name))
        throw KaError(eInvalidInput, KaString(L"Invalid file: the pages of the section \"" +
                                              section.info().name + L"\" are too large"));
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(section.length()));
    section.readAt(0, bytes.data(), bytes.size());
    const KaSmartPtr<KaStreamBuf> in = KaMemoryStream::createNew(std::move(bytes));
    while (!in->isEof()) {
        readGroup(*in);
        const std::uint64_t next = (in->tell() + page - 1) / page * page;
        if (next >= in->length())
            break;
        in->seek(std::int64_t(next));
    }
}

} // namespace

struct KaHvRepositoryFile::OwnIndexes {
    KaHvObjectIndex objectIndex;
    KaHvDiffIndex diffIndex;
    KaHvBranchTable branchTable;
};

KaSmartPtr<KaHvRepositoryFile> KaHvRepositoryFile::create(KaStreamBufPtr file, KaHvRepositoryIndexes indexes)
{
    KaPagedFile paged = KaPagedFile::create(std::move(file));
    for (const SectionRow& row : kSections)
        paged.addSection(row.name, row.pageSize, row.firstCode, row.secondCode);
    return kaCreate<KaHvRepositoryFile>(std::move(paged), indexes);
}

KaSmartPtr<KaHvRepositoryFile> KaHvRepositoryFile::open(KaStreamBufPtr file, KaHvRepositoryIndexes indexes)
{
    auto repository = kaCreate<KaHvRepositoryFile>(KaPagedFile::open(std::move(file)), indexes);
    repository->readIndexes();
    return repository;
}

KaHvRepositoryFile::KaHvRepositoryFile(KaPagedFile file, KaHvRepositoryIndexes indexes)
    : file_(std::move(file)), indexes_(indexes), objects_(&sectionOf(file_, L"Objects")),
      diffs_(&sectionOf(file_, L"Diffs"))
{
    if (!indexes_.objectIndex || !indexes_.diffIndex || !indexes_.branchTable) {
        own_ = std::make_shared<OwnIndexes>();
        indexes_ = {&own_->objectIndex, &own_->diffIndex, &own_->branchTable};
    }
}

void KaHvRepositoryFile::readIndexes()
{
    readGroups(sectionOf(file_, L"Branches"), [&](KaStreamBuf& in) {
        const std::uint64_t count = checkedCount(in, in.get<std::int64_t>(), kLeastLabelBytes);
        for (std::uint64_t i = 0; i < count; ++i) {
            KaString name = readText(in);
            (*indexes_.branchTable)[std::move(name)] = {readDigest(in), false};
        }
    });
    readGroups(sectionOf(file_, L"Index"), [&](KaStreamBuf& in) {
        const std::uint64_t count = checkedCount(in, in.get<std::int64_t>(), kIndexEntryBytes);
        // A group is in digest order, so each entry goes at the end of what the group has added.
        KaHvObjectIndex& index = *indexes_.objectIndex;
        auto hint = index.end();
        for (std::uint64_t i = 0; i < count; ++i) {
            const KaHvDigest digest = readDigest(in);
            hint = index.insert_or_assign(hint, digest, in.get<std::uint64_t>());
            ++hint;
        }
    });
    // Each group of the difference index is the whole index as a save left it.
    readGroups(sectionOf(file_, L"DiffIndex"), [&](KaStreamBuf& in) {
        const std::uint64_t count = checkedCount(in, in.get<std::int64_t>(), kDiffEntryBytes);
        for (std::uint64_t i = 0; i < count; ++i) {
            const KaHvDigest digest = readDigest(in);
            const auto position = in.get<std::uint64_t>();
            (*indexes_.diffIndex)[digest] = {position, in.get<std::int16_t>()};
        }
    });
}

KaSmartPtr<KaStreamBuf> KaHvRepositoryFile::recordAt(const KaPagedSection& section,
                                                     std::uint64_t position) const
{
    // Positional reads only: loading threads share the section.
    std::uint8_t lengthBytes[8];
    section.readAt(position, lengthBytes, sizeof lengthBytes);
    const auto length = halvex::loadLittle<std::uint64_t>(lengthBytes);
    if (length > section.length() - position - sizeof lengthBytes)
        throw KaError(eInvalidInput, KaString("Invalid file: a record runs past its section"));
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    section.readAt(position + sizeof lengthBytes, bytes.data(), bytes.size());
    return KaMemoryStream::createNew(std::move(bytes));
}

KaSmartPtr<KaStreamBuf> KaHvRepositoryFile::read(const KaHvDigest& digest, KaHvThreadContext*)
{
    const KaHvStoredKinds kinds{[this](const KaHvDigest& key) -> KaSmartPtr<KaStreamBuf> {
                                    const auto found = indexes_.objectIndex->find(key);
                                    return found == indexes_.objectIndex->end()
                                               ? nullptr
                                               : recordAt(*objects_, found->second);
                                },
                                [this](const KaHvDigest& key) { return getDiff(key); }};
    return expandStoredBlob(kinds, digest, this);
}

void KaHvRepositoryFile::readRuns(std::span<const KaHvDigest> keys,
                                  const std::function<void(std::size_t, KaStreamBuf&)>& use) const
{
    std::vector<WantedRecord> wanted(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        wanted[i] = {keys[i], 0, i};
    findRecords(*indexes_.objectIndex, wanted);
    std::sort(wanted.begin(), wanted.end(),
              [](const WantedRecord& a, const WantedRecord& b) { return a.position < b.position; });

    const std::uint64_t sectionLength = objects_->length();
    std::vector<std::uint8_t> run;
    // A part of the file that cannot be read leaves its records to `read`, which reports what stands in
    // the way of a record it is asked for.
    const auto readRun = [&](std::uint64_t start, std::uint64_t end) {
        run.resize(static_cast<std::size_t>(end - start));
        try {
            objects_->readAt(start, run.data(), run.size());
            return true;
        } catch (const KaError&) {
            return false;
        }
    };
    const auto readOne = [&](const WantedRecord& record) {
        KaSmartPtr<KaStreamBuf> blob;
        try {
            blob = recordAt(*objects_, record.position);
        } catch (const KaError&) {
            return;
        }
        use(record.key, *blob);
    };
    constexpr std::uint64_t kLengthBytes = sizeof(std::uint64_t);
    for (std::size_t first = 0; first < wanted.size();) {
        const std::uint64_t start = wanted[first].position;
        std::size_t last = first;
        while (last + 1 < wanted.size() && wanted[last + 1].position - start < kRunWindow)
            ++last;
        const std::uint64_t end = std::min(sectionLength, wanted[last].position + kRunTail);
        if (start >= end || !readRun(start, end)) {
            // Each record by itself, so that a damaged page between them keeps back only its own.
            for (; first <= last; ++first)
                readOne(wanted[first]);
            continue;
        }
        std::size_t next = first;
        for (; next <= last; ++next) {
            const std::uint64_t within = wanted[next].position - start;
            if (within + kLengthBytes > run.size())
                break;
            const auto length = halvex::loadLittle<std::uint64_t>(run.data() + within);
            if (length > run.size() - within - kLengthBytes)
                break;
            const auto blob = KaFlatMemStream::createNew(
                static_cast<const void*>(run.data() + within + kLengthBytes), length);
            use(wanted[next].key, *blob);
        }
        // A record longer than the run.
        if (next == first)
            readOne(wanted[next++]);
        first = next;
    }
}

KaSmartPtr<KaStreamBuf> KaHvRepositoryFile::getDiff(const KaHvDigest& digest)
{
    const auto found = indexes_.diffIndex->find(digest);
    if (found == indexes_.diffIndex->end() || found->second.position == kHvNoRecord)
        return nullptr;
    return recordAt(*diffs_, found->second.position);
}

std::uint64_t KaHvRepositoryFile::appendRecord(KaPagedSection& section, std::span<const std::uint8_t> bytes)
{
    if (bytes.size() > kMaxRecord)
        throw KaError(eInvalidInput, KaString("A blob of 4 GiB or more cannot be stored"));
    section.seek(0, KaStreamBuf::kSeekFromEnd);
    const std::uint64_t position = section.tell();
    section.put<std::uint64_t>(bytes.size());
    section.putBytes(bytes.data(), bytes.size());
    return position;
}

void KaHvRepositoryFile::write(KaStreamBuf* stream, KaHvDigest& digest)
{
    const std::vector<std::uint8_t> bytes = contentOf(*stream);
    const KaHvDigest key = computeDigest(bytes);
    KaHvObjectIndex& index = *indexes_.objectIndex;
    const auto found = index.lower_bound(key);
    if (found == index.end() || found->first != key) {
        const std::uint64_t position = appendRecord(*objects_, bytes);
        index.emplace_hint(found, key, position);
        newIndexEntries_.emplace_back(key, position);
    }
    digest = key;
}

void KaHvRepositoryFile::writeDiff(const KaHvDigest& digest, KaStreamBuf* record)
{
    KaHvDiffIndex& index = *indexes_.diffIndex;
    const auto found = index.find(digest);
    if (found != index.end() && found->second.position != kHvNoRecord)
        return;
    const std::uint64_t position = appendRecord(*diffs_, contentOf(*record));
    diffUndo_.try_emplace(digest, found == index.end() ? std::nullopt : std::optional(found->second));
    index[digest] = {position, 0};
}

bool KaHvRepositoryFile::getLabel(const KaString& name, KaHvDigest& digest)
{
    const auto found = indexes_.branchTable->find(name);
    if (found == indexes_.branchTable->end())
        return false;
    digest = found->second.digest;
    return true;
}

bool KaHvRepositoryFile::setLabel(const KaString& name, const KaHvDigest& digest)
{
    KaHvBranchTable& table = *indexes_.branchTable;
    const auto found = table.find(name);
    labelUndo_.try_emplace(name, found == table.end() ? std::nullopt : std::optional(found->second));
    table[name] = {digest, true};
    return true;
}

void KaHvRepositoryFile::getBranchList(KaHvBranchMap& branches)
{
    for (const auto& [name, label] : *indexes_.branchTable)
        branches[name] = label.digest;
}

void KaHvRepositoryFile::writeLabels()
{
    std::vector<std::pair<KaString, KaHvDigest>> changed;
    for (const auto& [name, label] : *indexes_.branchTable)
        if (label.changed)
            changed.emplace_back(name, label.digest);
    if (changed.empty())
        return;
    KaPagedSection& section = sectionOf(file_, L"Branches");
    section.openAppend();
    section.put<std::int64_t>(std::int64_t(changed.size()));
    for (const auto& [name, digest] : changed) {
        writeText(section, name);
        writeDigest(section, digest);
    }
}

void KaHvRepositoryFile::writeObjectIndex()
{
    if (newIndexEntries_.empty())
        return;
    // A group is in digest order.
    std::sort(newIndexEntries_.begin(), newIndexEntries_.end(),
              [](const auto& a, const auto& b) { return digestBefore(a.first, b.first); });
    KaPagedSection& section = sectionOf(file_, L"Index");
    section.openAppend();
    section.put<std::int64_t>(std::int64_t(newIndexEntries_.size()));
    for (const auto& [digest, position] : newIndexEntries_) {
        writeDigest(section, digest);
        section.put(position);
    }
}

void KaHvRepositoryFile::writeDiffIndex()
{
    // The difference index is one group; a save that adds records appends the whole index again, and
    // a reader takes the last group.
    if (diffUndo_.empty())
        return;
    KaPagedSection& section = sectionOf(file_, L"DiffIndex");
    section.openAppend();
    section.put<std::int64_t>(std::int64_t(indexes_.diffIndex->size()));
    for (const auto& [digest, entry] : *indexes_.diffIndex) {
        writeDigest(section, digest);
        section.put(entry.position);
        section.put(entry.depth);
    }
}

void KaHvRepositoryFile::save()
{
    if (retired_)
        throw KaError(eFileWriteError, KaString("The repository file was replaced since it was opened"));
    // A failed save takes its index groups back, so that a retry writes them once.
    std::vector<std::pair<KaPagedSection*, std::uint64_t>> ends;
    for (const wchar_t* name : {L"Branches", L"Index", L"DiffIndex"})
        ends.emplace_back(&sectionOf(file_, name), sectionOf(file_, name).length());
    try {
        writeLabels();
        writeObjectIndex();
        writeDiffIndex();
        file_.save();
    } catch (...) {
        for (auto [section, end] : ends) {
            section->seek(std::int64_t(end));
            section->truncate();
        }
        throw;
    }
    // Labels stay marked as moved: every later save of this repository writes them again.
    newIndexEntries_.clear();
    diffUndo_.clear();
    labelUndo_.clear();
}

void KaHvRepositoryFile::retire()
{
    const halvex::ScopeGuard retired([this] { retired_ = true; });
    save();
}

void KaHvRepositoryFile::discard()
{
    for (const auto& [digest, position] : newIndexEntries_)
        indexes_.objectIndex->erase(digest);
    for (auto& [digest, entry] : diffUndo_) {
        if (entry)
            (*indexes_.diffIndex)[digest] = *entry;
        else
            indexes_.diffIndex->erase(digest);
    }
    for (auto& [name, label] : labelUndo_) {
        if (label)
            (*indexes_.branchTable)[name] = *label;
        else
            indexes_.branchTable->erase(name);
    }
    for (KaPagedSection* section : {objects_, diffs_}) {
        section->seek(std::int64_t(section->savedLength()));
        section->truncate();
    }
    newIndexEntries_.clear();
    diffUndo_.clear();
    labelUndo_.clear();
}

KaSmartPtr<KaStreamBuf> KaHvRepositoryFile::databaseBlob(const KaHvDigest& digest)
{
    // Compaction may keep an older header or class map as a difference, so these read as every blob.
    KaSmartPtr<KaStreamBuf> blob = read(digest, nullptr);
    if (!blob || blob->length() == 0)
        throw KaError(KaString("Invalid file: cannot read database object index"));
    if (!hasDigest(*blob, digest))
        throw KaError(eInvalidInput, KaString("Damaged repository: a blob does not match its key"));
    return blob;
}

void KaHvRepositoryFile::readClasses(const KaHvDigest& digest, KaDbDatabase* database,
                                     KaDbFilerController* controller)
{
    readPrefixedClassMapBlob(*databaseBlob(digest), database, controller);
}

void KaHvRepositoryFile::readDatabase(const KaHvDigest& digest, KaDbDatabase* database,
                                      KaDbFilerController* controller)
{
    readHeaderBlob(*databaseBlob(digest), database, controller);
}

KaHvRepositoryFile* kaHvRepositoryFileBehind(KaHvStorage* storage)
{
    // An operation may wrap the adapter of the revision state in an adapter of its own, so unwrap
    // as deep as the adapters go; each holds the one it wraps, so the walk ends.
    while (storage) {
        if (auto* writer = dynamic_cast<KaHvForwardingStorage<KaHvWriter>*>(storage))
            storage = writer->wrapped();
        else if (auto* reader = dynamic_cast<KaHvForwardingStorage<KaHvReader>*>(storage))
            storage = reader->wrapped();
        else
            break;
    }
    return dynamic_cast<KaHvRepositoryFile*>(storage);
}

KaHvRepositoryFileSave::~KaHvRepositoryFileSave()
{
    if (file_ && !saved_)
        file_->discard();
}

void KaHvRepositoryFileSave::save()
{
    if (file_)
        file_->save();
    saved_ = true;
}
