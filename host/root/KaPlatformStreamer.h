#pragma once

#include "host/root/KaString.h"

#include <cstddef>

/// Text in the platform's stored forms.
class KaPlatformStreamer {
public:
    /// `count` UTF-16 units, little-endian, from `bytes` (2 x `count` bytes); surrogate pairs are joined.
    static KaString getUnicodeStrFromBuffer(const unsigned char* bytes, std::size_t count);
};
