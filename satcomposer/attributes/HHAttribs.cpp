/*
 * Reads one logical token or, when the read throws `SCException`, rewinds the stream to where it
 * began and answers false.
 */
#include "satcomposer/attributes/HHAttribs.h"

#include "satcomposer/core/AUXStreamBuf.h"

namespace ACIS {

AUXLogicalTF readAttributeSafe(AUXStreamIn& in)
{
    AUXLogicalTF flag(false);
    const std::int64_t start = in.tell();
    try {
        in >> flag;
    } catch (const SCException&) {
        in.bytes().seek(start);
        return AUXLogicalTF(false);
    }
    return flag;
}

} // namespace ACIS
