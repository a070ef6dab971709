// The rows that the surface records, definitions and subtypes add to the factories.

#include "satcomposer/surfaces/BlendFamily.h"
#include "satcomposer/surfaces/Cl_loft_spl_sur.h"
#include "satcomposer/surfaces/ConeDef.h"
#include "satcomposer/surfaces/Exact_spl_sur.h"
#include "satcomposer/surfaces/Loft_spl_sur.h"
#include "satcomposer/surfaces/Net_spl_sur.h"
#include "satcomposer/surfaces/PlaneDef.h"
#include "satcomposer/surfaces/Rot_spl_sur.h"
#include "satcomposer/surfaces/Skin_spl_sur.h"
#include "satcomposer/surfaces/SphereDef.h"
#include "satcomposer/surfaces/SplineDef.h"
#include "satcomposer/surfaces/SumSurfaces.h"
#include "satcomposer/surfaces/Sweep_spl_sur.h"
#include "satcomposer/surfaces/Sweep_sur.h"
#include "satcomposer/surfaces/TorusDef.h"
#include "satcomposer/surfaces/Vbl_spl_sur.h"
// Deformed, helical, law, taper, tube, pipe and offset surfaces.
#include "satcomposer/surfaces/Defm_spl_sur.h"
#include "satcomposer/surfaces/HelixSurfaces.h"
#include "satcomposer/surfaces/Law_spl_sur.h"
#include "satcomposer/surfaces/Off_spl_sur.h"
#include "satcomposer/surfaces/TaperSurfaces.h"
#include "satcomposer/surfaces/TubeSurfaces.h"

namespace ACIS {

namespace {

// Links each inline definition name to the function that makes an empty definition of that kind,
// whose Import then reads the data. The array has seven elements for six names, because the null
// end row is part of it and of the span handed out. Code that walks the span has to stop at that
// row before comparing names. A new kind goes above it.
constexpr SurfaceDefRow kSurfaceDefRows[] = {
    {"cone", ConeDef::Create},
    {"plane", PlaneDef::Create},
    {"sphere", SphereDef::Create},
    {"spline", SplineDef::Create},
    {"torus", TorusDef::Create},
    {"null_surface", Null_surfaceDef::Create},
    {nullptr, nullptr},
};

// A SurfaceRecord forms its name from the definition's name plus "-surface", so "cone" becomes
// "cone-surface". A row must spell that result exactly, or a record written under the name would
// find no creator when read. There is no end row here; the span's length is the limit.
constexpr EntityRow kSurfaceRows[] = {
    {"plane-surface", createEntity<Plane>},   {"cone-surface", createEntity<Cone>},
    {"sphere-surface", createEntity<Sphere>}, {"torus-surface", createEntity<Torus>},
    {"spline-surface", createEntity<Spline>},
};

// clang-format off
constexpr SubtypeRow kSurfaceSubtypeRows[] = {
    {"exactsur", createSubtype<Exact_spl_sur>},
    {"exact_spl_sur", createSubtype<Exact_spl_sur>},
    {"sumsur", createSubtype<Sum_spl_sur>},
    {"sum_spl_sur", createSubtype<Sum_spl_sur>},
    {"cylsur", createSubtype<Cyl_sur>},
    {"cyl_spl_sur", createSubtype<Cyl_sur>},
    {"rotsur", createSubtype<Rot_spl_sur>},
    {"rot_spl_sur", createSubtype<Rot_spl_sur>},
    {"subsur", createSubtype<Sub_spl_sur>},
    {"sub_spl_sur", createSubtype<Sub_spl_sur>},
    // Surfaces over section curves.
    {"netsur", createSubtype<Net_spl_sur>},
    {"net_spl_sur", createSubtype<Net_spl_sur>},
    {"loft_spl_sur", createSubtype<Loft_spl_sur>},
    {"skinsur", createSubtype<Skin_spl_sur>},
    {"skin_spl_sur", createSubtype<Skin_spl_sur>},
    {"cl_loft_spl_sur", createSubtype<Cl_loft_spl_sur>},
    // The blends, vertex blends and sweeps.
    {"VBL_SURF", createSubtype<Vbl_spl_sur>},
    {"vertexblendsur", createSubtype<Vbl_spl_sur>},
    {"g2_blend_spl_sur", createSubtype<G2_Blend_spl_sur>},
    {"rbblnsur", createSubtype<Rb_Blend_spl_sur>},
    {"rb_blend_spl_sur", createSubtype<Rb_Blend_spl_sur>},
    {"sss_blend_spl_sur", createSubtype<Sss_blend_spl_sur>},
    {"srfsrfblndsur", createSubtype<Srf_srf_v_bl_spl_sur>},
    {"srf_srf_v_bl_spl_sur", createSubtype<Srf_srf_v_bl_spl_sur>},
    {"varblendsplsur", createSubtype<Var_blend_spl_sur>},
    {"var_blend_spl_sur", createSubtype<Var_blend_spl_sur>},
    {"sweepsur", createSubtype<Sweep_spl_sur>},
    {"sweep_spl_sur", createSubtype<Sweep_spl_sur>},
    {"sweep_sur", createSubtype<Sweep_sur>},
    // Deformed, helical, law, taper, tube, pipe and offset surfaces.
    {"defm_spl_sur", createSubtype<Defm_spl_sur>},
    {"helix_spl_line", createSubtype<Helix_spl_line>},
    {"helix_spl_circ", createSubtype<Helix_spl_circ>},
    {"lawsur", createSubtype<Law_spl_sur>},
    {"law_spl_sur", createSubtype<Law_spl_sur>},
    {"tapersur", createSubtype<Under_Taper_spl_sur>},
    {"orthosur", createSubtype<Under_Taper_spl_sur>},
    {"ortho_spl_sur", createSubtype<Under_Taper_spl_sur>},
    {"swepttapersur", createSubtype<Swept_taper_spl_sur>},
    {"swept_tpr_spl_sur", createSubtype<Swept_taper_spl_sur>},
    {"ruledtapersur", createSubtype<Ruled_taper_spl_sur>},
    {"ruled_tpr_spl_sur", createSubtype<Ruled_taper_spl_sur>},
    {"tubesur", createSubtype<Tube_spl_sur>},
    {"tube_spl_sur", createSubtype<Tube_spl_sur>},
    {"pipesur", createSubtype<Pipe_spl_sur>},
    {"pipe_spl_sur", createSubtype<Pipe_spl_sur>},
    {"offsur", createSubtype<Off_spl_sur>},
    {"off_spl_sur", createSubtype<Off_spl_sur>},
};
// clang-format on

} // namespace

// The span points into a constant array that lives as long as the program, so callers may keep it
// and must not free it. ReadInline passes it on for the name lookup.
std::span<const SurfaceDefRow> SurfaceDef::FactoryMap()
{
    return kSurfaceDefRows;
}

// The table is local to this source file, so other code reaches it through this function. It is
// constant-initialised, which makes the call usable even while other static objects are being set
// up.
std::span<const EntityRow> surfaceEntityRows()
{
    return kSurfaceRows;
}

// Several names may create one class, because GetName changes with the version: a sum is "sumsur"
// at 21199 and "sum_spl_sur" at 21200, and both must be readable. Each name a subtype can write
// needs its own row. A cylinder written below 20800 carries the name "sumsur", so it comes back as
// a Sum_spl_sur and not as a Cyl_sur.
std::span<const SubtypeRow> surfaceSubtypeRows()
{
    return kSurfaceSubtypeRows;
}

} // namespace ACIS
