#pragma once

#include <cstdint>

/// The text options of a text linkage. Distances are in the design's distance unit x 0.006; the slant
/// in degrees. All zero when empty.
struct DG_TEXT_OPTIONS {
    std::uint16_t flags = 0;
    double distanceA = 0;
    double distanceB = 0;
    double distanceC = 0;
    double slant = 0;
    bool operator==(const DG_TEXT_OPTIONS&) const = default;
};

/// The fraction of one unit of resolution that a vertex linkage adds to a point, in units of 1/32767.
struct HN_VERTEX_ATTR {
    std::int16_t x = 0, y = 0, z = 0;
    bool operator==(const HN_VERTEX_ATTR&) const = default;
};
