// What the B-spline curve and surface records share: their stored fractions and their component elements.
#pragma once

#include "isffbridge/isff/CIsffStream.h"
#include "isffbridge/isff/Values.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace isff::bspline {

/// Knots, weights and boundary parameters are stored as fractions of this.
inline constexpr double kFraction = 2147483647.0;

/// The element types of a B-spline's components.
enum ComponentType : unsigned { kPoles = 21, kBoundary = 25, kKnots = 26, kWeights = 28 };

inline std::int32_t storedFraction(double value)
{
    return isff::storedInt32(value * kFraction, "a value is out of the range of its stored fraction");
}

/// The next element, which must be a component of `type`; otherwise it goes back to the loop, and the
/// B-spline fails with `missing` as its message.
CDisplayHeaderOnly component(CIsffStream& stream, unsigned type, const char* missing);

/// `count` stored 32-bit values, checked against the element's end.
void readInts(CIsffStream& stream, std::vector<std::int32_t>& values, std::size_t count);

} // namespace isff::bspline
