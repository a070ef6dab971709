#pragma once

#include "isffbridge/isff/Dimension.h"

#include <cstdint>

// The stored dimension: its sizes, geometry order and option kinds.

namespace isff::dimension {

inline constexpr double kFraction = 2147483647.0;
inline constexpr std::uint64_t kPointBytes = 20;
inline constexpr std::uint16_t kNoTexts = 0xFFFF;
inline constexpr std::uint16_t kTextsBits = 0x3F00;
inline constexpr int kTextsShift = 8;
inline constexpr int kTexts = 6;
inline constexpr int kTermTypeBits = 3;
inline constexpr std::size_t kNameLength = 6;

using Geometry = I_dgDimension::PARAM_GEOMETRY;
inline constexpr double Geometry::*kGeometry[] = {
    &Geometry::witnessOffset,    &Geometry::witnessExtend, &Geometry::textLift,
    &Geometry::textMargin,       &Geometry::margin,        &Geometry::terminatorWidth,
    &Geometry::terminatorHeight, &Geometry::stackOffset,   &Geometry::centerSize,
};

/// The rotation's four stored values: a quaternion in 3D, the upper-left 2 x 2 in 2D.
inline constexpr int kRotationEntries[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};

/// The option kinds, their content's size where it is fixed, their present bits, and their order
/// when written; kinds 3 and 4 give way to the names of kinds 5 and 6.
struct OptionKind {
    unsigned kind;
    std::size_t size;
    std::uint16_t bit;
};
inline constexpr OptionKind kOptionKinds[] = {
    {5, 6, I_dgDimension::kFirstName},      {6, 6, I_dgDimension::kSecondName},
    {4, 2, I_dgDimension::kSecondSymbol},   {3, 2, I_dgDimension::kFirstSymbol},
    {7, 2, I_dgDimension::kKind7},          {8, 6, I_dgDimension::kPrefixSuffix},
    {11, 6, I_dgDimension::kTermSymbology}, {2, 18, I_dgDimension::kTerminators},
    {1, 30, I_dgDimension::kTolerance},     {9, 14, I_dgDimension::kKind9},
};

} // namespace isff::dimension
