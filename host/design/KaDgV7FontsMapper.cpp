#include "host/design/KaDgV7FontsMapper.h"

#include <array>
#include <mutex>

namespace {

constexpr std::size_t kFontNumbers = 256;

struct FontTable {
    std::mutex mutex;
    std::array<KaString, kFontNumbers> names;
};

FontTable& table()
{
    static FontTable fonts;
    return fonts;
}

} // namespace

KaString KaDgV7FontsMapper::getFontName(unsigned char fontId)
{
    FontTable& fonts = table();
    const std::lock_guard lock(fonts.mutex);
    return fonts.names[fontId];
}

void KaDgV7FontsMapper::setFontName(unsigned char fontId, const KaString& name)
{
    FontTable& fonts = table();
    const std::lock_guard lock(fonts.mutex);
    fonts.names[fontId] = name;
}
