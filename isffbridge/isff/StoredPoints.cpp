/*
 * Converts the 32-bit values and 12-byte points that several element kinds store, and applies the
 * fractions kept in a vertex linkage. A caller looks up the linkage once with the number of points
 * it needs, then applies it point by point, with a sign that lets the same code add or take away.
 */
#include "isffbridge/isff/StoredPoints.h"

#include "isffbridge/isff/CIsffOutStream.h"
#include "isffbridge/isff/CIsffStream.h"

#include <cmath>

namespace {

// Entries are integers in units of 1/32767, so 32767 stands for one whole unit.
constexpr double kVertexFraction = 32767.0;

} // namespace

std::int32_t isff::readNative(CIsffStream& stream)
{
    return static_cast<std::int32_t>(stream.le32());
}

void isff::writeNative(CIsffOutStream& stream, double value)
{
    stream.le32(static_cast<std::uint32_t>(
        isff::storedInt32(value, "a value is out of the range of its 32-bit field")));
}

CAssocPoint isff::readStoredPoint(CIsffStream& stream)
{
    CAssocPoint stored;
    stored.value = stream.le32();
    stream.read(stored.b, sizeof stored.b);
    return stored;
}

void isff::writeStoredPoint(CIsffOutStream& stream, const HN_VERTEX_A& vertex, bool associative)
{
    const CAssocPoint stored(vertex, associative, stream.scale());
    stream.le32(stored.value);
    stream.write(stored.b, sizeof stored.b);
}

CVertexAttrib* isff::pointFractions(CAttribData& area, std::size_t points)
{
    for (std::size_t i = 0; i < area.size(); ++i) {
        CBaseAttrib* linkage = area.at(i);
        if (linkage->IsDMRSLinkage() || linkage->userId != kVertexLinkage)
            continue;
        auto* vertex = dynamic_cast<CVertexAttrib*>(linkage);
        // Only the first linkage with this user id counts. If it is of another class the cast
        // gives null, the same answer as for no linkage.
        if (vertex && vertex->entries.size() < points)
            kaThrowInvalidIndex();
        return vertex;
    }
    return nullptr;
}

HN_VERTEX isff::fractionAt(const CVertexAttrib& fractions, std::size_t i, bool relative)
{
    const HN_VERTEX_ATTR& entry = fractions.entries[i];
    // The first point is the base of the relative ones, so it keeps its whole entry. With x
    // entries 100 and 300, a relative second point gets 200 / 32767.
    const HN_VERTEX_ATTR base = relative && i > 0 ? fractions.entries[0] : HN_VERTEX_ATTR{};
    return {(entry.x - base.x) / kVertexFraction, (entry.y - base.y) / kVertexFraction,
            (entry.z - base.z) / kVertexFraction};
}

void isff::applyFraction(const CVertexAttrib* fractions, std::size_t i, std::uint16_t pointFlags,
                         HN_VERTEX& vertex, double sign)
{
    if (!fractions)
        return;
    const HN_VERTEX added = fractionAt(*fractions, i, (pointFlags & kPointModeBits) == kRelativeMode);
    vertex.x += sign * added.x;
    vertex.y += sign * added.y;
    vertex.z += sign * added.z;
}
