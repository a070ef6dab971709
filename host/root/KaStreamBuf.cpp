/*
 * Derives the positioned operations of a stream from `readAt`, `putBytes` and `length`, which
 * concrete streams supply. Reads go through `readAt` at `position_`, and `requireRange` is the
 * common bounds check against the current length. In `getBytes` and `seek` the position changes
 * only once the step that can throw has succeeded.
 */
#include "host/root/KaStreamBuf.h"

#include <algorithm>

void KaStreamBuf::getBytes(void* buffer, std::size_t count)
{
    readAt(position_, buffer, count);
    position_ += count;
}

std::uint64_t KaStreamBuf::seek(std::int64_t offset, SeekOrigin origin)
{
    const std::uint64_t base = origin == kSeekFromStart     ? 0
                               : origin == kSeekFromCurrent ? position_
                                                            : length();
    // A position before the start wraps round to one far past the end.
    const std::uint64_t target = base + static_cast<std::uint64_t>(offset);
    requireRange(target, 0);
    return position_ = target;
}

std::uint64_t KaStreamBuf::bytesLeft() const
{
    const std::uint64_t end = length();
    return end - std::min(tell(), end);
}

std::vector<std::uint8_t> KaStreamBuf::getVector(std::uint64_t count)
{
    requireRange(tell(), count);
    std::vector<std::uint8_t> bytes(count);
    getBytes(bytes.data(), bytes.size());
    return bytes;
}

void KaStreamBuf::copyDataTo(KaStreamBuf* destination, std::uint64_t start, std::uint64_t end)
{
    constexpr std::uint64_t kChunkSize = 1 << 16;
    if (start == 0 && end == 0)
        end = length();
    // An `end` before `start` wraps the count to a huge number, which the check refuses.
    requireRange(start, end - start);
    seek(static_cast<std::int64_t>(start));
    std::vector<std::uint8_t> chunk;
    for (std::uint64_t left = end - start; left > 0; left -= chunk.size()) {
        chunk.resize(std::min(left, kChunkSize));
        getBytes(chunk.data(), chunk.size());
        destination->putBytes(chunk.data(), chunk.size());
    }
}

void KaStreamBuf::requireRange(std::uint64_t position, std::uint64_t count) const
{
    const std::uint64_t end = length();
    // Subtracting avoids the overflow of `position + count`. With length 10, position 8 leaves 2,
    // so count 3 throws; position 10 with count 0 passes.
    if (position > end || count > end - position)
        throw KaError(eEndOfFile);
}
