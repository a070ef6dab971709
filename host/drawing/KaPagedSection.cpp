#include "host/drawing/KaPagedSection.h"

#include "host/root/KaError.h"

#include <algorithm>
#include <cstring>

KaPagedSection::KaPagedSection(KaStreamBufPtr file, KaPagedSectionInfo info)
    : file_(std::move(file)), info_(std::move(info))
{
    for (const KaPagedExtent& extent : info_.extents) {
        extentStarts_.push_back(savedLength_);
        savedLength_ += extent.size;
    }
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
        file_->readAt(extent.fileOffset + within, buffer, part);
        buffer += part;
        position += part;
        count -= part;
        ++index;
    }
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

void KaPagedSection::markSaved(const KaPagedExtent& extent)
{
    if (extent.size == 0)
        return;
    info_.extents.push_back(extent);
    extentStarts_.push_back(savedLength_);
    savedLength_ += extent.size;
    pending_.clear();
}
