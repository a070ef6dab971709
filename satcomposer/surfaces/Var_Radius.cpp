/*
 * Reads and writes the radius functions of blends. A name token picks the kind through the factory
 * table, and the new object then reads its own data. Most field orders are given once, in a layout
 * template that runs with an input or an output archive, so both directions stay in step.
 */
#include "satcomposer/surfaces/Var_Radius.h"

#include "satcomposer/surfaces/SubtypeFields.h"

namespace ACIS {

namespace {

template <class Kind>
std::unique_ptr<Var_Radius> create(File* file)
{
    return std::make_unique<Kind>(file);
}

// A kind can be read back when the name it writes stands here; the null row marks the end.
constexpr Var_Radius::Row kRadiusRows[] = {
    {"var_radius", create<Var_Radius>},
    {"two_ends", create<Var_rad_two_ends>},
    {"elliptical", create<Var_rad_rot_ellipse>},
    {"fixed_width", create<Var_rad_fixed_width>},
    {"functional", create<Var_rad_functional>},
    {"edge_offset", create<Var_rad_edge_offset>},
    {nullptr, nullptr},
};

} // namespace

std::span<const Var_Radius::Row> Var_Radius::FactoryMap()
{
    return kRadiusRows;
}

AUXStreamIn& Var_Radius::Import(AUXStreamIn& in)
{
    InArchive archive(in);
    baseLayout(archive, *this);
    return in;
}

AUXStreamOut& Var_Radius::Export(AUXStreamOut& out) const
{
    OutArchive archive(out);
    baseLayout(archive, *this);
    return out;
}

std::unique_ptr<Var_Radius> Var_Radius::ReadInline(File* file, AUXStreamIn& in)
{
    return readNamed<Var_Radius, AUXEntityName>(file, in, kRadiusRows, sameIgnoringCase);
}

void Var_Radius::WriteInline(const Var_Radius& radius, AUXStreamOut& out)
{
    writeNamed<AUXEntityName>(out, radius);
}

AUXStreamOut& Var_rad_edge_offset::Export(AUXStreamOut& out) const
{
    // Tested ahead of the base export, so no data is written on failure: 20799 fails, 20800
    // passes.
    if (!writableAt(out.version()))
        throwError(eVarRadEdgeOffset);
    return Var_rad_one_value::Export(out);
}

AUXStreamIn& Var_rad_rot_ellipse::Import(AUXStreamIn& in)
{
    // The base import is not called, because the layout itself adds the base fields, and does so
    // from version 200 on.
    InArchive archive(in);
    layout(archive, *this);
    return in;
}

AUXStreamOut& Var_rad_rot_ellipse::Export(AUXStreamOut& out) const
{
    OutArchive archive(out);
    layout(archive, *this);
    return out;
}

AUXStreamIn& Var_rad_functional::Import(AUXStreamIn& in)
{
    // Base fields come first, then the spline; the export must keep this order.
    Var_Radius::Import(in);
    spline_.Import(in);
    return in;
}

AUXStreamOut& Var_rad_functional::Export(AUXStreamOut& out) const
{
    Var_Radius::Export(out);
    spline_.Export(out);
    return out;
}

} // namespace ACIS
