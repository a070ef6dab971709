#include "host/drawing/KaPagedFile.h"

#include "host/root/KaError.h"
#include "host/root/KaSystemServices.h"

#include <algorithm>

namespace {

struct NewExtent {
    KaPagedSection* section;
    KaPagedExtent extent;
};

} // namespace

KaPagedFile KaPagedFile::create(KaStreamBufPtr file)
{
    return KaPagedFile(std::move(file));
}

KaPagedFile KaPagedFile::open(KaStreamBufPtr file)
{
    KaPagedFile paged(std::move(file));
    // A save of another writer may be under way, or have written headers whose maps lie past the end
    // this stream knew of.
    const KaStreamLock lock(*paged.file_, KaStreamLock::kShared);
    const std::optional<KaPagedHeader> header = paged.newestHeader();
    if (!header)
        throw KaError(eInvalidInput, KaString("Invalid file: no intact header record"));
    paged.header_ = *header;
    const std::vector<std::uint8_t> maps = paged.readBytes(header->mapsOffset, header->mapsLength);
    for (KaPagedSectionInfo& info : decodeMaps(maps, header->mapsOffset))
        paged.sections_.push_back(kaCreate<KaPagedSection>(paged.file_, std::move(info)));
    return paged;
}

std::vector<std::uint8_t> KaPagedFile::readBytes(std::uint64_t offset, std::uint64_t size) const
{
    const std::uint64_t length = file_->length();
    if (offset > length || size > length - offset)
        throw KaError(eInvalidInput, KaString("Invalid file: a record lies past its end"));
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    file_->readAt(offset, bytes.data(), bytes.size());
    return bytes;
}

std::optional<KaPagedHeader> KaPagedFile::readSlot(std::uint64_t offset) const
{
    if (file_->length() < offset + kPagedHeaderRecord)
        return std::nullopt;
    std::optional<KaPagedHeader> header = decodeHeader(readBytes(offset, kPagedHeaderRecord));
    if (!header || header->slotOffset() != offset)
        return std::nullopt;
    return header;
}

bool KaPagedFile::mapsIntact(const KaPagedHeader& header) const
{
    const std::uint64_t length = file_->length();
    if (header.mapsOffset < kPagedHeaderArea || header.mapsOffset > length ||
        header.mapsLength > length - header.mapsOffset)
        return false;
    return pagedChecksum(readBytes(header.mapsOffset, header.mapsLength)) == header.mapsChecksum;
}

std::optional<KaPagedHeader> KaPagedFile::newestHeader() const
{
    const std::optional<KaPagedHeader> first = readSlot(0);
    const std::optional<KaPagedHeader> second = readSlot(kPagedHeaderSlot);
    std::optional<KaPagedHeader> newest = first ? first : second;
    if (first && second && second->sequence > first->sequence)
        newest = second;
    // A save syncs its maps before it writes its header, so maps that fail under an intact header were
    // damaged afterwards: the save before is no longer the file's state, and taking it would lose this one.
    if (newest && !mapsIntact(*newest))
        throw KaError(eInvalidInput, KaString("Invalid file: the maps of the last save are damaged"));
    return newest;
}

KaPagedSection& KaPagedFile::addSection(const KaString& name, std::uint32_t pageSize, std::uint32_t firstCode,
                                        std::uint32_t secondCode)
{
    if (findSection(name))
        throw KaError(eDuplicateKey, KaString(L"A section of this name exists: " + name));
    sections_.push_back(
        kaCreate<KaPagedSection>(file_, KaPagedSectionInfo{name, pageSize, firstCode, secondCode, {}}));
    return *sections_.back();
}

KaPagedSection* KaPagedFile::findSection(const KaString& name) const
{
    const auto found =
        std::find_if(sections_.begin(), sections_.end(),
                     [&](const KaPagedSectionPtr& section) { return section->info().name == name; });
    return found == sections_.end() ? nullptr : found->get();
}

KaPagedSectionPtr KaPagedFile::section(const KaString& name) const
{
    return KaPagedSectionPtr(findSection(name));
}

void KaPagedFile::appendAt(std::uint64_t offset, std::span<const std::uint8_t> bytes)
{
    file_->seek(static_cast<std::int64_t>(offset));
    file_->putBytes(bytes.data(), bytes.size());
}

void KaPagedFile::refuseIfChangedElsewhere() const
{
    // Only the header records are read again: another writer's maps may lie past the end this stream
    // knows of, but a newer intact record of its save is enough to refuse.
    for (const std::uint64_t slot : {std::uint64_t{0}, kPagedHeaderSlot}) {
        if (file_->length() < slot + kPagedHeaderRecord)
            continue;
        const std::optional<KaPagedHeader> header = decodeHeader(readBytes(slot, kPagedHeaderRecord));
        if (header && header->sequence > header_.sequence)
            throw KaError(eFileWriteError,
                          KaString("The file was saved by another writer since it was opened"));
    }
}

void KaPagedFile::save()
{
    const KaStreamLock lock(*file_);
    refuseIfChangedElsewhere();
    const bool created = header_.sequence == 0;
    if (file_->length() < kPagedHeaderArea)
        appendAt(file_->length(), std::vector<std::uint8_t>(kPagedHeaderArea - file_->length(), 0));

    // New bytes go after everything in the file, also after what a torn save left there.
    std::uint64_t end = file_->length();
    std::vector<NewExtent> added;
    std::vector<KaPagedSectionInfo> maps;
    for (const KaPagedSectionPtr& section : sections_) {
        KaPagedSectionInfo info = section->info();
        const std::vector<std::uint8_t>& pending = section->pending();
        if (!pending.empty()) {
            appendAt(end, pending);
            added.push_back({section.get(), section->pendingExtent(end)});
            info.extents.push_back(added.back().extent);
            end += pending.size();
        }
        maps.push_back(std::move(info));
    }
    const std::vector<std::uint8_t> mapBytes = encodeMaps(maps);
    appendAt(end, mapBytes);
    file_->sync();
    // A header pointing at a file that a crash could take away with its folder entry would be no save.
    if (created && !file_->fileName().empty())
        karxSystemServices()->syncFolder(file_->fileName());

    KaPagedHeader next{header_.sequence + 1, end, mapBytes.size(), pagedChecksum(mapBytes)};
    const std::vector<std::uint8_t> slotBefore = readBytes(next.slotOffset(), kPagedHeaderRecord);
    appendAt(next.slotOffset(), encodeHeader(next));
    try {
        file_->sync();
    } catch (const KaError&) {
        // The header may have reached the disk or not. Put back what the slot held, so that the save
        // is known to have failed and this writer can save again; when that fails too, it stays unknown.
        try {
            appendAt(next.slotOffset(), slotBefore);
            file_->sync();
        } catch (const KaError&) {
        }
        throw;
    }

    header_ = next;
    for (const NewExtent& change : added)
        change.section->markSaved(change.extent);
}
