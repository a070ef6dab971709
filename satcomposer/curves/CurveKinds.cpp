/*
 * Reads and writes a degenerate curve as its point, followed by the base definition's data.
 */
#include "satcomposer/curves/CurveKinds.h"

namespace ACIS {

AUXStreamIn& Degenerate_curveDef::Import(AUXStreamIn& in)
{
    in >> point_;
    return CurveDef::Import(in);
}

AUXStreamOut& Degenerate_curveDef::Export(AUXStreamOut& out) const
{
    out << point_;
    return CurveDef::Export(out);
}

} // namespace ACIS
