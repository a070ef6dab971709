#include "satcomposer/core/Straight.h"

namespace ACIS {

AUXStreamIn& Curve::Import(AUXStreamIn& in)
{
    ENTITYPatTemplate::Import(in);
    if (!in.standardSave())
        in >> extra_;
    return GetDef()->Import(in);
}

AUXStreamOut& Curve::Export(AUXStreamOut& out) const
{
    ENTITYPatTemplate::Export(out);
    if (!out.standardSave())
        out << extra_;
    return GetDef()->Export(out);
}

} // namespace ACIS
