#include "isffbridge/convert/DG7Context.h"

#include "host/root/KaError.h"

namespace Dgn7to8 {

// Associative points are resolved once every element exists; until that pass is built, asking for
// one fails plainly rather than answering a made-up point.
KaGePoint3d DG7Context::_translateAssocPoint(const HN_ASSOC_POINT&) const
{
    throw KaError(eNotImplemented);
}

} // namespace Dgn7to8
