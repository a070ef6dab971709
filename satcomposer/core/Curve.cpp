/*
 * Reads and writes a curve record in one matching order: entity head, the extra value unless the
 * save is standard, then the embedded definition's own data.
 */
#include "satcomposer/core/Straight.h"

namespace ACIS {

void Curve::importHead(AUXStreamIn& in)
{
    ENTITYPatTemplate::Import(in);
    if (!in.standardSave())
        in >> extra_;
}

void Curve::exportHead(AUXStreamOut& out) const
{
    ENTITYPatTemplate::Export(out);
    if (!out.standardSave())
        out << extra_;
}

AUXStreamIn& Curve::Import(AUXStreamIn& in)
{
    importHead(in);
    return GetDef()->Import(in);
}

AUXStreamOut& Curve::Export(AUXStreamOut& out) const
{
    exportHead(out);
    return GetDef()->Export(out);
}

} // namespace ACIS
