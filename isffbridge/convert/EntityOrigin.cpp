/*
 * Works out one reference point for a record, and the bounding box of a chain of component
 * records, which supplies that point for complex strings and shapes. _getEntityOrigin switches on
 * the record type and reads a stored origin, centre or vertex, or resolves an associated vertex
 * through the context. For complex types it calls _getComplexShapeExtents, where addComponents and
 * addRecord call each other down nested chains and grow a Box. Types that are not handled, and
 * records whose entity lacks the expected interface, give (0, 0, 0).
 */
#include "common/Limits.h"
#include "host/root/KaError.h"
#include "isffbridge/convert/AssocIndex.h"
#include "isffbridge/convert/Values.h"
#include "isffbridge/isff/Arc.h"
#include "isffbridge/isff/Cell.h"
#include "isffbridge/isff/Dimension.h"
#include "isffbridge/isff/RecHeader.h"
#include "isffbridge/isff/Shape.h"
#include "isffbridge/isff/Text.h"

#include <cmath>
#include <numbers>

namespace Dgn7to8 {

namespace {

constexpr int kCurveFirstPoint = 2;
constexpr int kArcSamples = 30;
constexpr double kNoSweep = 1e-10;
// An empty box is inverted, with its low corner at 1e20 and its high corner at -1e20, so empty()
// needs no separate flag.
constexpr double kEmptyBox = 1e20;

struct Box {
    KaGePoint3d low{kEmptyBox, kEmptyBox, kEmptyBox};
    KaGePoint3d high{-kEmptyBox, -kEmptyBox, -kEmptyBox};

    bool empty() const { return low.x > high.x || low.y > high.y || low.z > high.z; }
    void add(const KaGePoint3d& point) { add(point, point); }
    // The first box replaces the inverted corners outright and later ones widen it axis by axis.
    // Adding (3, 5, 0) and then (7, 1, 0) gives low (3, 1, 0) and high (7, 5, 0).
    void add(const KaGePoint3d& low2, const KaGePoint3d& high2)
    {
        if (empty()) {
            low = low2, high = high2;
            return;
        }
        for (int i = 0; i < 3; ++i) {
            low[i] = std::min(low[i], low2[i]);
            high[i] = std::max(high[i], high2[i]);
        }
    }
};

template <class Interface>
const Interface* entity(const I_dgRecHeader* record)
{
    return dynamic_cast<const Interface*>(record->GetEntityItf());
}

bool hasComponents(const I_dgRecHeader* record)
{
    const I_dgRecordsList* components = record->GetSubRecordsList();
    return components && const_cast<I_dgRecordsList*>(components)->GetCount() > 0;
}

// An ellipse comes with no sweep; it is sampled over its whole circumference.
void addArc(Box& box, const I_dgArc& arc)
{
    const double start = arc.GetStartAngle();
    double sweep = arc.GetSweepAngle();
    // The sweep is compared with a tolerance because it is a computed double. A full turn is then
    // sampled every 2π/30, or 12 degrees, which makes the box an approximation.
    if (std::abs(sweep) <= kNoSweep)
        sweep = 2 * std::numbers::pi;
    for (int j = 0; j < kArcSamples; ++j)
        box.add(ConvertPoint3D(arc.GetPointByAngle(start + j * sweep / kArcSamples)));
}

void addVertices(Box& box, const I_dgShape& shape)
{
    for (int i = 0; i < shape.GetPointsCount(); ++i)
        box.add(ConvertPoint3D(shape.GetPointAt(i)));
}

void addComponents(Box& box, I_dgRecordsList* components, int depth);

void addRecord(Box& box, const I_dgRecHeader* record, int depth)
{
    switch (record->GetType()) {
    // Lines are the commonest members of a chain, and their vertices bound it as a line string's do.
    case KaDgElement::kLine:
    case KaDgElement::kLineString:
    case KaDgElement::kShape:
        if (const auto* shape = entity<I_dgShape>(record))
            addVertices(box, *shape);
        break;
    // A curve adds just its point at index 2, the same one that _getEntityOrigin takes as a
    // curve's origin.
    case KaDgElement::kCurve:
        if (const auto* shape = entity<I_dgShape>(record))
            box.add(ConvertPoint3D(shape->GetPointAt(kCurveFirstPoint)));
        break;
    case KaDgElement::kComplexString:
    case KaDgElement::kComplexShape:
        if (hasComponents(record)) {
            // The nested chain is measured in a box of its own and merged only if it found points,
            // so an empty one leaves the outer box as it was.
            Box inner;
            addComponents(inner, record->GetSubRecordsList(), depth + 1);
            if (!inner.empty())
                box.add(inner.low, inner.high);
        }
        break;
    case KaDgElement::kEllipse:
    case KaDgElement::kArc:
        if (const auto* arc = entity<I_dgArc>(record))
            addArc(box, *arc);
        break;
    default: break;
    }
}

void addComponents(Box& box, I_dgRecordsList* components, int depth)
{
    // Depth starts at 0 and grows by one for each complex record entered, which bounds the
    // recursion; components nested deeper than kMaxNesting are left out of the box.
    if (!components || depth > halvex::kMaxNesting)
        return;
    for (unsigned i = 0; i < components->GetCount(); ++i)
        if (const I_dgRecHeader* record = components->GetRecordAt(i))
            addRecord(box, record, depth);
}

} // namespace

std::pair<KaGePoint3d, KaGePoint3d> DG7Context::_getComplexShapeExtents(I_dgRecordsList* components) const
{
    Box box;
    addComponents(box, components, 0);
    // A chain without measurable members gives two default points rather than the inverted 1e20
    // corners.
    if (box.empty())
        return {};
    return {box.low, box.high};
}

// A vertex the origin depends on that cannot be resolved leaves the origin at (0, 0, 0).
static KaGePoint3d resolvedOrigin(const DG7Context& context, const HN_VERTEX_A& vertex, HN_COORD_MODE mode)
{
    try {
        return context.GetAbsoluteVertex(vertex, mode);
    } catch (...) {
        return KaGePoint3d();
    }
}

// An element without the vertex has no origin: the shape's own index check throws, as a
// dimension's does without a first point.
static KaGePoint3d vertexOrigin(const I_dgRecHeader* record, int index)
{
    const auto* shape = entity<I_dgShape>(record);
    return shape ? ConvertPoint3D(shape->GetPointAt(index)) : KaGePoint3d();
}

KaGePoint3d DG7Context::_getEntityOrigin(const I_dgRecHeader* record) const
{
    if (!record)
        return KaGePoint3d();
    switch (record->GetType()) {
    case KaDgElement::kCellHeader:
        if (const auto* cell = entity<I_dgCellInst>(record))
            return ConvertPoint3D(cell->GetOrigin());
        break;
    // A line's origin is its first vertex, as a line string's is, not the design's (0, 0, 0).
    case KaDgElement::kLine:
    case KaDgElement::kLineString:
    case KaDgElement::kShape: return vertexOrigin(record, 0);
    case KaDgElement::kCurve: return vertexOrigin(record, kCurveFirstPoint);
    case KaDgElement::kTextNode:
        if (const auto* node = entity<I_dgTextNode>(record))
            return ConvertPoint3D(node->GetOrigin());
        break;
    case KaDgElement::kText:
        if (const auto* text = entity<I_dgText>(record))
            return ConvertPoint3D(text->GetOrigin());
        break;
    case KaDgElement::kComplexString:
    case KaDgElement::kComplexShape:
        // The origin is the low corner of the box, which need not be a point of the chain: a
        // single line from (3, 5) to (7, 1) gives (3, 1).
        if (hasComponents(record))
            return _getComplexShapeExtents(record->GetSubRecordsList()).first;
        break;
    case KaDgElement::kEllipse:
    case KaDgElement::kArc:
        if (const auto* arc = entity<I_dgArc>(record))
            return ConvertPoint3D(arc->GetCenter());
        break;
    case KaDgElement::kDimension:
        if (const auto* dimension = entity<I_dgDimension>(record)) {
            constexpr unsigned kModeBits = 0x3;
            I_dgDimension::POINT_FLAGS flags = 0;
            // This call also fills flags, whose low two bits are the coordinate mode: flags of
            // 0x16 give mode 2. It runs outside the guard in resolvedOrigin, so what it throws
            // reaches the caller.
            const HN_VERTEX_A& first = dimension->GetPointAt(0, flags);
            return resolvedOrigin(*this, first, static_cast<HN_COORD_MODE>(flags & kModeBits));
        }
        break;
    case KaDgElement::kSharedCellDefinition:
        if (const auto* definition = entity<I_dgSharedCellDef>(record))
            return ConvertPoint3D(definition->GetOrigin());
        break;
    case KaDgElement::kSharedCell:
        if (const auto* instance = entity<I_dgSharedCellInst>(record)) {
            HN_COORD_MODE mode = 0;
            // GetOrigin also sets mode, so it has to run before the vertex is resolved.
            const HN_VERTEX_A origin = instance->GetOrigin(mode);
            return resolvedOrigin(*this, origin, mode);
        }
        break;
    default: break;
    }
    return KaGePoint3d();
}

} // namespace Dgn7to8
