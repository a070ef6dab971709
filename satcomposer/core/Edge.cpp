#include "satcomposer/core/Topology.h"

namespace ACIS {

AUXStreamIn& Edge::Import(AUXStreamIn& in)
{
    ColoredEntity::Import(in);
    InArchive archive(in);
    layout(archive, *this);
    parametersKnown_ = in.version() >= kParametersFrom;
    return in;
}

AUXStreamOut& Edge::Export(AUXStreamOut& out) const
{
    // Parameters of an older model are found from the curve, which the edge geometry does.
    if (out.version() >= kParametersFrom && !parametersKnown_)
        throwError(eNotImplemented);
    ColoredEntity::Export(out);
    OutArchive archive(out);
    layout(archive, *this);
    return out;
}

void Edge::ResolvePointers(bool explode)
{
    ColoredEntity::ResolvePointers(explode);
    ResolveArchive archive(GetFile(), explode);
    layout(archive, *this);
}

} // namespace ACIS
