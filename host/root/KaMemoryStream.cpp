#include "host/root/KaMemoryStream.h"

#include <algorithm>
#include <limits>
#include <new>

KaSmartPtr<KaFlatMemStream> KaFlatMemStream::createNew(void* memory, std::uint64_t size,
                                                       std::uint64_t position)
{
    auto stream = kaCreate<KaFlatMemStream>();
    stream->block_ = {static_cast<std::uint8_t*>(memory), size};
    stream->seek(static_cast<std::int64_t>(position));
    return stream;
}

KaSmartPtr<KaFlatMemStream> KaFlatMemStream::createNew(const void* memory, std::uint64_t size,
                                                       std::uint64_t position)
{
    auto stream = createNew(const_cast<void*>(memory), size, position);
    stream->readOnly_ = true;
    return stream;
}

void KaFlatMemStream::readAt(std::uint64_t position, void* buffer, std::size_t count) const
{
    requireRange(position, count);
    std::copy_n(block_.data() + position, count, static_cast<std::uint8_t*>(buffer));
}

void KaFlatMemStream::putBytes(const void* buffer, std::size_t count)
{
    if (readOnly_)
        throw KaError(eFileWriteError);
    requireRange(position_, count);
    std::copy_n(static_cast<const std::uint8_t*>(buffer), count, block_.data() + position_);
    position_ += count;
}

void KaFlatMemStream::truncate()
{
    block_ = block_.first(position_);
}

KaSmartPtr<KaMemoryStream> KaMemoryStream::createNew(std::uint64_t size)
{
    return createNew(std::vector<std::uint8_t>(size));
}

KaSmartPtr<KaMemoryStream> KaMemoryStream::createNew(std::vector<std::uint8_t> content)
{
    return kaCreate<KaMemoryStream>(std::move(content));
}

KaMemoryStream::KaMemoryStream(std::vector<std::uint8_t> content) : handed_(std::move(content))
{
    block_ = handed_;
}

void KaMemoryStream::putBytes(const void* buffer, std::size_t count)
{
    if (count > std::numeric_limits<std::size_t>::max() - position_)
        throw std::bad_alloc();
    const std::size_t end = position_ + count;
    if (grown_) {
        grown_.reserve(end, block_.size());
    } else if (end > handed_.size()) {
        grown_.reserve(end, 0);
        std::copy_n(handed_.data(), block_.size(), grown_.data());
        handed_ = {};
    }
    std::uint8_t* const bytes = grown_ ? grown_.data() : handed_.data();
    std::copy_n(static_cast<const std::uint8_t*>(buffer), count, bytes + position_);
    block_ = {bytes, std::max<std::size_t>(block_.size(), end)};
    position_ = end;
}

void KaMemoryStream::truncate()
{
    block_ = block_.first(position_);
}
