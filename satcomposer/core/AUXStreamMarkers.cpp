// Marker tokens and the skipping of separators.

#include "satcomposer/core/AUXStreamBinary.h"
#include "satcomposer/core/SCError.h"

#include <string_view>

namespace ACIS {

namespace {

// The marker's 27 characters and its zero byte.
constexpr std::string_view kHistoryEnd{"End-of-ACIS-History-Section\0", 28};

} // namespace

AUXStreamIn& AUXStreamIn::operator>>(AUXHistory&)
{
    if (bytes_.bytesLeft() < kHistoryEnd.size() || bytes_.rdView(kHistoryEnd.size()) != kHistoryEnd)
        throwError(eInvalidData);
    return *this;
}

AUXStreamIn& AUXStreamInTextKA::operator>>(AUXUnknownData&)
{
    throwError(eNotSupported);
}

int AUXStreamInTextKA::SkipSpaceNoSeek()
{
    return bytes_.skipSpacesNoSeek();
}

AUXStreamIn& AUXStreamInBinaryKA::operator>>(AUXUnknownData&)
{
    // The block runs to the next closing brace, which stays unread.
    while (bytes_.bytesLeft() > 0 && bytes_.peek() != kTagCloseBrace)
        bytes_.rdUChar();
    throwError(eNotSupported);
}

int AUXStreamInBinaryKA::SkipSpaceNoSeek()
{
    if (!inText())
        return 0;
    const std::int64_t start = bytes_.tell();
    const int byte = bytes_.skipSpacesNoSeek();
    consumed(start);
    return byte;
}

} // namespace ACIS
