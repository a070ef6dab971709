/*
 * Reads and writes what surface records have in common, in a fixed order: the head, then any
 * leading fields of old versions, then the definition that the derived record supplies through
 * GetDef.
 */
#include "satcomposer/surfaces/Surface.h"

namespace ACIS {

void Surface::importHead(AUXStreamIn& in)
{
    ENTITYPatTemplate::Import(in);
    if (!in.standardSave())
        in >> extra_;
}

void Surface::exportHead(AUXStreamOut& out) const
{
    ENTITYPatTemplate::Export(out);
    if (!out.standardSave())
        out << extra_;
}

AUXStreamIn& Surface::Import(AUXStreamIn& in)
{
    importHead(in);
    importLeading(in);
    return GetDef()->Import(in);
}

AUXStreamOut& Surface::Export(AUXStreamOut& out) const
{
    exportHead(out);
    return GetDef()->Export(out);
}

} // namespace ACIS
