// The rows that the surface records, definitions and subtypes add to the factories.

#include "satcomposer/surfaces/ConeDef.h"
#include "satcomposer/surfaces/Exact_spl_sur.h"
#include "satcomposer/surfaces/PlaneDef.h"
#include "satcomposer/surfaces/SphereDef.h"
#include "satcomposer/surfaces/SplineDef.h"
#include "satcomposer/surfaces/TorusDef.h"

namespace ACIS {

namespace {

template <class Def>
std::unique_ptr<SurfaceDef> createDef(File* file)
{
    return std::make_unique<Def>(file);
}

constexpr SurfaceDefRow kSurfaceDefRows[] = {
    {"cone", createDef<ConeDef>},     {"plane", createDef<PlaneDef>},
    {"sphere", createDef<SphereDef>}, {"spline", createDef<SplineDef>},
    {"torus", createDef<TorusDef>},   {"null_surface", createDef<Null_surfaceDef>},
};

constexpr EntityRow kSurfaceRows[] = {
    {"plane-surface", createEntity<Plane>},   {"cone-surface", createEntity<Cone>},
    {"sphere-surface", createEntity<Sphere>}, {"torus-surface", createEntity<Torus>},
    {"spline-surface", createEntity<Spline>},
};

constexpr SubtypeRow kSurfaceSubtypeRows[] = {
    {"exactsur", createSubtype<Exact_spl_sur>},
    {"exact_spl_sur", createSubtype<Exact_spl_sur>},
};

} // namespace

std::span<const SurfaceDefRow> SurfaceDefFactoryMap()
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
