/*
 * Streams the surface definition that a blend attribute holds inline.
 */
#include "satcomposer/attributes/BlendAttribs.h"

namespace ACIS {

AUXStreamIn& operator>>(AUXStreamIn& in, InlineSurface& surface)
{
    surface.definition = SurfaceDef::ReadInline(surface.file, in);
    return in;
}

AUXStreamOut& operator<<(AUXStreamOut& out, const InlineSurface& surface)
{
    if (surface.definition) {
        SurfaceDef::WriteInline(*surface.definition, out);
        return out;
    }
    // A temporary null surface fills the field, so the fields written after it keep their places.
    SurfaceDef::WriteInline(Null_surfaceDef(surface.file), out);
    return out;
}

} // namespace ACIS
