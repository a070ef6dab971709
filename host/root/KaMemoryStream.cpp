#include "host/root/KaMemoryStream.h"

#include <algorithm>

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

KaMemoryStream::KaMemoryStream(std::vector<std::uint8_t> content) : content_(std::move(content))
{
    block_ = content_;
}

void KaMemoryStream::putBytes(const void* buffer, std::size_t count)
{
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    const std::size_t overwritten = std::min<std::size_t>(count, content_.size() - position_);
    std::copy_n(bytes, overwritten, content_.data() + position_);
    content_.insert(content_.end(), bytes + overwritten, bytes + count);
    block_ = content_;
    position_ += count;
}

void KaMemoryStream::truncate()
{
    content_.resize(position_);
    block_ = content_;
}
