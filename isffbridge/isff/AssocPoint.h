#pragma once

#include "isffbridge/isff/Values.h"

/// The coordinate mode of a vertex handed out with it: 0 plain, 1 associative, 2 relative.
using HN_COORD_MODE = int;

/// The decoded association of a vertex, with one group of fields per kind.
struct HN_ASSOC_POINT {
    std::int32_t assocType = 0;
    std::uint32_t assocId = 0;
    struct {
        std::int32_t keyPoint = 0;
        double angle = 0;
    } type3;
    struct {
        std::uint8_t number = 0;
        double fraction = 0;
    } type6;
    struct {
        std::uint16_t word1 = 0, word2 = 0, word3 = 0;
    } type1;
    struct Pair {
        std::uint32_t value = 0;
        std::uint8_t p0 = 0, p1 = 0, p2 = 0;
    } type8, type2;
    struct {
        std::uint16_t flags = 0;
        double fraction = 0;
    } type4;
    struct {
        double fraction = 0;
    } type5;
};

struct HN_VERTEX_A : HN_VERTEX {
    HN_ASSOC_POINT assoc;
};

/// The 12-byte stored form of a plain or an associative point.
struct CAssocPoint {
    static constexpr std::size_t kSize = 12;

    CAssocPoint() = default;
    /// Encodes the vertex; a plain one, or one of kind 0, as its coordinates x `scale`, rounded away from
    /// zero. Throws `KaError(eInvalidInput)` for a coordinate beyond a signed 32-bit field.
    CAssocPoint(const HN_VERTEX_A& vertex, bool associative, const double& scale);
    /// Decodes into the vertex; a plain one as its coordinates / `scale`.
    void Fill_HN_VERTEX_A(HN_VERTEX_A& vertex, bool associative, const double& scale) const;

    std::uint32_t value = 0;
    std::uint8_t b[8] = {}; // bytes 4 to 11
};

/// The stored form of a plain coordinate: value x scale, rounded away from zero. Throws
/// `KaError(eInvalidInput)` beyond 32 bits.
std::uint32_t Correction(const double& value, const double& scale);
double Correction(int stored, const double& scale, bool isSigned);
