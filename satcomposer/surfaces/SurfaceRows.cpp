// The rows that the surface records, definitions and subtypes add to the factories.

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
#include "satcomposer/surfaces/TorusDef.h"

namespace ACIS {

namespace {

constexpr SurfaceDefRow kSurfaceDefRows[] = {
    {"cone", ConeDef::Create},     {"plane", PlaneDef::Create}, {"sphere", SphereDef::Create},
    {"spline", SplineDef::Create}, {"torus", TorusDef::Create}, {"null_surface", Null_surfaceDef::Create},
};

constexpr EntityRow kSurfaceRows[] = {
    {"plane-surface", createEntity<Plane>},   {"cone-surface", createEntity<Cone>},
    {"sphere-surface", createEntity<Sphere>}, {"torus-surface", createEntity<Torus>},
    {"spline-surface", createEntity<Spline>},
};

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
};

} // namespace

std::span<const SurfaceDefRow> SurfaceDef::FactoryMap()
{
    return kSurfaceDefRows;
}

std::span<const EntityRow> surfaceEntityRows()
{
    return kSurfaceRows;
}

std::span<const SubtypeRow> surfaceSubtypeRows()
{
    return kSurfaceSubtypeRows;
}

} // namespace ACIS
