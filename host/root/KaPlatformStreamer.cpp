#include "host/root/KaPlatformStreamer.h"

#include "host/root/KaCharMapper.h"

KaString KaPlatformStreamer::getUnicodeStrFromBuffer(const unsigned char* bytes, std::size_t count)
{
    std::u16string units(count, u'\0');
    for (std::size_t i = 0; i < count; ++i)
        units[i] = static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    return KaCharMapper::fromUtf16(units);
}
