#pragma once

#include "isffbridge/isff/AssocPoint.h"
#include "isffbridge/isff/Linkages.h"

class CIsffStream;
class CIsffOutStream;

// What multilines and dimensions share: 32-bit values low word first, associative points, and the
// vertex linkage's fractions that plain and relative points carry.
namespace isff {

/// Bits 0-1 of a point's flags word: its coordinate mode, 1 associative and 2 relative.
inline constexpr std::uint16_t kPointModeBits = 0x0003;
inline constexpr std::uint16_t kAssociativeMode = 1;
inline constexpr std::uint16_t kRelativeMode = 2;

inline bool isAssociativePoint(std::uint16_t pointFlags)
{
    return (pointFlags & kPointModeBits) == kAssociativeMode;
}

std::int32_t readNative(CIsffStream& stream);
/// The value truncated toward zero, low word first; beyond 32 bits `KaError(eInvalidInput)`.
void writeNative(CIsffOutStream& stream, double value);

/// A point of 12 bytes, its value low word first; decoded once its mode is known.
CAssocPoint readStoredPoint(CIsffStream& stream);
/// Encoded with the stream's scale.
void writeStoredPoint(CIsffOutStream& stream, const HN_VERTEX_A& vertex, bool associative);

/// The element's vertex linkage, or null. One with fewer entries than `points` throws
/// `KaError_InvalidIndex`.
CVertexAttrib* pointFractions(CAttribData& area, std::size_t points);
/// What the linkage adds to point `i`: its entry, or for a relative point after the first its entry
/// less the first.
HN_VERTEX fractionAt(const CVertexAttrib& fractions, std::size_t i, bool relative);
/// Adds `sign` times the point's fraction to the vertex.
void applyFraction(const CVertexAttrib* fractions, std::size_t i, std::uint16_t pointFlags, HN_VERTEX& vertex,
                   double sign);

} // namespace isff
