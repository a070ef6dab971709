#include "host/drawing/KaPagedSection.h"

#include "host/drawing/PagedFileRecords.h"
#include "host/root/KaError.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint64_t kLeastCheckedPage = 0x100;

} // namespace

std::uint64_t kaPagedCheckedPage(std::uint32_t pageSize)
{
    return std::max<std::uint64_t>(pageSize, kLeastCheckedPage);
}

std::uint64_t kaPagedPageCount(std::uint64_t size, std::uint32_t pageSize)
{
    const std::uint64_t page = kaPagedCheckedPage(pageSize);
    return size / page + (size % page != 0 ? 1 : 0);
}

KaPagedSection::KaPagedSection(KaStreamBufPtr file, KaPagedSectionInfo info)
    : file_(std::move(file)), info_(std::move(info))
{
    for (const KaPagedExtent& extent : info_.extents)
        addChecked(extent);
}

void KaPagedSection::addChecked(const KaPagedExtent& extent)
{
    extentStarts_.push_back(savedLength_);
    savedLength_ += extent.size;
    const std::size_t pages = extent.pageChecks.size();
    checked_.push_back(std::make_unique<std::atomic<bool>[]>(pages));
    for (std::size_t page = 0; page < pages; ++page)
        checked_.back()[page].store(false, std::memory_order_relaxed);
}

void KaPagedSection::openAppend()
{
    const std::uint64_t pageSize = std::max<std::uint32_t>(info_.pageSize, 1);
    const std::uint64_t end = length();
    const std::uint64_t aligned = (end + pageSize - 1) / pageSize * pageSize;
    pending_.resize(pending_.size() + (aligned - end), 0);
    position_ = aligned;
}

void KaPagedSection::readAt(std::uint64_t position, void* buffer, std::size_t count) const
{
    requireRange(position, count);
    auto* out = static_cast<std::uint8_t*>(buffer);
    if (position < savedLength_) {
        const std::size_t saved =
            static_cast<std::size_t>(std::min<std::uint64_t>(count, savedLength_ - position));
        readSaved(position, out, saved);
        out += saved;
        position += saved;
        count -= saved;
    }
    if (count > 0)
        std::memcpy(out, pending_.data() + (position - savedLength_), count);
}

void KaPagedSection::readSaved(std::uint64_t position, std::uint8_t* buffer, std::size_t count) const
{
    // The last extent that starts at or before the position.
    auto index = static_cast<std::size_t>(
        std::upper_bound(extentStarts_.begin(), extentStarts_.end(), position) - extentStarts_.begin() - 1);
    while (count > 0) {
        const KaPagedExtent& extent = info_.extents[index];
        const std::uint64_t within = position - extentStarts_[index];
        const std::size_t part =
            static_cast<std::size_t>(std::min<std::uint64_t>(count, extent.size - within));
        readPart(index, within, buffer, part);
        buffer += part;
        position += part;
        count -= part;
        ++index;
    }
}

void KaPagedSection::readPart(std::size_t index, std::uint64_t within, std::uint8_t* buffer,
                              std::size_t count) const
{
    const KaPagedExtent& extent = info_.extents[index];
    const std::uint64_t page = kaPagedCheckedPage(info_.pageSize);
    const std::uint64_t first = within / page;
    const std::uint64_t last = (within + count - 1) / page;
    std::atomic<bool>* checked = checked_[index].get();
    bool allChecked = true;
    for (std::uint64_t at = first; at <= last && allChecked; ++at)
        allChecked = checked[at].load(std::memory_order_acquire);
    if (allChecked) {
        file_->readAt(extent.fileOffset + within, buffer, count);
        return;
    }
    // The whole pages around the bytes asked for, each checked once.
    const std::uint64_t begin = first * page;
    const std::uint64_t end = std::min(extent.size, (last + 1) * page);
    std::vector<std::uint8_t> pages(static_cast<std::size_t>(end - begin));
    file_->readAt(extent.fileOffset + begin, pages.data(), pages.size());
    for (std::uint64_t at = first; at <= last; ++at) {
        if (checked[at].load(std::memory_order_acquire))
            continue;
        const std::uint64_t from = at * page - begin;
        const std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(page, pages.size() - from));
        if (pagedChecksum({pages.data() + from, size}) != extent.pageChecks[at])
            throw KaError(eInvalidInput, KaString(L"Invalid file: a page of the section \"" + info_.name +
                                                  L"\" is damaged"));
        checked[at].store(true, std::memory_order_release);
    }
    std::memcpy(buffer, pages.data() + (within - begin), count);
}

void KaPagedSection::requireUnsaved(const char* what) const
{
    if (position_ < savedLength_)
        throw KaError(eFileWriteError, KaString(what));
}

void KaPagedSection::putBytes(const void* buffer, std::size_t count)
{
    requireUnsaved("A saved part of a section cannot be written again");
    const std::uint64_t at = position_ - savedLength_;
    if (pending_.size() < at + count)
        pending_.resize(static_cast<std::size_t>(at + count));
    if (count > 0)
        std::memcpy(pending_.data() + at, buffer, count);
    position_ += count;
}

void KaPagedSection::truncate()
{
    requireUnsaved("A saved part of a section cannot be dropped");
    pending_.resize(static_cast<std::size_t>(position_ - savedLength_));
}

KaPagedExtent KaPagedSection::pendingExtent(std::uint64_t fileOffset) const
{
    KaPagedExtent extent{fileOffset, pending_.size(), {}};
    const std::uint64_t page = kaPagedCheckedPage(info_.pageSize);
    for (std::uint64_t from = 0; from < pending_.size(); from += page) {
        const std::size_t size =
            static_cast<std::size_t>(std::min<std::uint64_t>(page, pending_.size() - from));
        extent.pageChecks.push_back(pagedChecksum({pending_.data() + from, size}));
    }
    return extent;
}

void KaPagedSection::markSaved(const KaPagedExtent& extent)
{
    if (extent.size == 0)
        return;
    info_.extents.push_back(extent);
    addChecked(extent);
    pending_.clear();
}
