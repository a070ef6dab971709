/*
 * Guards count-led lists: with 10 bytes left, a count of 10 passes and 11 throws.
 */
#include "satcomposer/attributes/AttribFamily.h"

namespace ACIS {

void checkCount(AUXStreamIn& in, std::int64_t count)
{
    if (count < 0 || static_cast<std::uint64_t>(count) > in.bytes().bytesLeft())
        throwError(eInvalidData);
}

} // namespace ACIS
