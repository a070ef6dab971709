#pragma once

#include "host/root/KaMemoryStream.h"

#include <cstddef>
#include <cstdint>

namespace fuzz {

/// A stream holding a copy of the input, positioned at its start.
inline auto streamOf(const std::uint8_t* data, std::size_t size)
{
    auto stream = KaMemoryStream::createNew();
    stream->putBytes(data, size);
    stream->rewind();
    return stream;
}

} // namespace fuzz
