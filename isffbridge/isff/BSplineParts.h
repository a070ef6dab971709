// What the B-spline curve and surface records share: their stored fractions and their component elements.
#pragma once

#include "isffbridge/isff/CIsffOutStream.h"
#include "isffbridge/isff/CIsffStream.h"
#include "isffbridge/isff/Values.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace isff::bspline {

/// Knots, weights and boundary parameters are stored as fractions of this.
inline constexpr double kFraction = 2147483647.0;

/// A weight of 1 as stored: what a rational B-spline holds for a pole that has no weight of its own.
inline constexpr std::int32_t kUnitWeight = 2147483647;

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

/// Writes the component elements that follow a B-spline's header, one nesting level deeper: each takes
/// the header's level, range, graphic group, properties and symbology, and carries no linkages.
class ComponentWriter {
public:
    /// A curve's components keep the header's deleted bit; a surface's are never deleted.
    enum class Deleted { kKept, kCleared };

    ComponentWriter(CIsffOutStream& stream, const CDispHeader& owner, Deleted deleted);

    /// The range of the components written next.
    void setRange(const HN_VERTEX& low, const HN_VERTEX& high) { part_.SetRange(low, high); }

    /// One component of `type`, whose body `writeBody()` writes.
    template <class Body>
    void write(unsigned type, Body writeBody)
    {
        part_.setHeaderWord(static_cast<std::uint16_t>((ownerWord_ & ~kTypeField) | type << kTypeShift));
        part_.writeDisplayHeader(stream_);
        writeBody();
        stream_.WriteAttributes(part_);
    }

    /// Completes the last component and returns to the header's nesting level.
    void finish();

private:
    static constexpr std::uint16_t kTypeField = 0x7F00;
    static constexpr int kTypeShift = 8;

    CIsffOutStream& stream_;
    std::uint16_t ownerWord_;
    CDisplayHeaderOnly part_;
};

} // namespace isff::bspline
