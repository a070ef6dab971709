#include "satcomposer/surfaces/Surface.h"

namespace ACIS {

AUXStreamIn& Surface::Import(AUXStreamIn& in)
{
    ENTITYPatTemplate::Import(in);
    if (!in.standardSave())
        in >> extra_;
    importLeading(in);
    return GetDef()->Import(in);
}

AUXStreamOut& Surface::Export(AUXStreamOut& out) const
{
    ENTITYPatTemplate::Export(out);
    if (!out.standardSave())
        out << extra_;
    return GetDef()->Export(out);
}

} // namespace ACIS
