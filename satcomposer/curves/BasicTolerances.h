#pragma once

namespace ACIS {

/// Library-wide tolerances: a factor of a parameter range, and a distance.
inline constexpr double BasicUnitTol = 1e-6;
inline constexpr double BasicDistanceTol = 1e-6;

} // namespace ACIS
