#pragma once

#include "SubtypeVersions.h"

#include <vector>

namespace test {

// Hand-written records of every spline-surface subtype, kept beside the tests of each family and gathered
// into one table.

/// The exact surface.
std::vector<VersionCase> exactSubtypeRecords();
/// The sum, cylinder and sub surfaces.
std::vector<VersionCase> sumSubtypeRecords();
/// The rotation surface.
std::vector<VersionCase> rotationSubtypeRecords();
/// The net, skin, loft and closed loft surfaces.
std::vector<VersionCase> sectionSubtypeRecords();
/// The rolling-ball, G2, three-surface, variable and surface-surface blends.
std::vector<VersionCase> blendSubtypeRecords();
/// The vertex blends.
std::vector<VersionCase> vertexBlendRecords();
/// The general and the older sweeps.
std::vector<VersionCase> sweepSubtypeRecords();
/// The deformed, helical, law, taper, tube, pipe and offset surfaces.
std::vector<VersionCase> proceduralSubtypeRecords();

} // namespace test
