/*
 * Turns a point that refers to another record into coordinates. _translateAssocPoint answers from
 * the memo when it can; otherwise resolve finds the target by its id and picks the calculation by
 * assocType. Points on a segment first reduce the target to two vertices, then interpolate between
 * them. A missing target throws, while a target of an unsuitable class gives a default point. The
 * memo also holds the points in progress and the depth, because resolving one point may require
 * another.
 */
#include "common/Limits.h"
#include "host/root/KaError.h"
#include "isffbridge/convert/AssocIndex.h"
#include "isffbridge/convert/Values.h"
#include "isffbridge/isff/Arc.h"
#include "isffbridge/isff/MultiLine.h"
#include "isffbridge/isff/RecHeader.h"
#include "isffbridge/isff/Shape.h"

#include <optional>

namespace Dgn7to8 {

namespace {

enum AssocKind : std::int32_t {
    kOnSegmentRational = 1,
    kIntersection = 2,
    kKeyPoint = 3,
    kOnSegmentOffset = 4,
    kOrigin = 7,
    kOnSegmentFraction = 6,
    kIntersectionSecondForm = 8,
};
enum KeyPoint : std::int32_t { kAtAngle = 0, kCentre = 1, kStartPoint = 2, kEndPoint = 3 };

// The low seven bits of the flags are the segment index, and 0x80 selects its first vertex: 0x83
// means vertex 3 itself, 0x03 a place along segment 3.
constexpr std::uint16_t kOffsetIndexMask = 0x7F, kOffsetAtVertex = 0x80;
constexpr HN_COORD_MODE kRelative = 2;
// Added to the stored offset, which thus counts from the middle of the segment: -0.5 is the first
// vertex, 0.25 is three quarters along.
constexpr double kOffsetBase = 0.5;

struct Segment {
    KaGePoint3d p, q;
};

int segmentIndex(const HN_ASSOC_POINT& point)
{
    switch (point.assocType) {
    case kOnSegmentRational: return point.type1.word1;
    case kOnSegmentFraction: return point.type6.number;
    default: return point.type4.flags & kOffsetIndexMask;
    }
}

// A divisor of 0 gives no fraction of the segment: the point is its first vertex.
double segmentFraction(const HN_ASSOC_POINT& point)
{
    switch (point.assocType) {
    case kOnSegmentRational:
        // The casts come before the division: 1 over 4 must give 0.25, where integers would give
        // 0.
        return point.type1.word3 == 0
                   ? 0.0
                   : static_cast<double>(point.type1.word2) / static_cast<double>(point.type1.word3);
    case kOnSegmentFraction: return point.type6.fraction;
    default: return point.type4.fraction + kOffsetBase;
    }
}

Segment linearSegment(const I_dgShape& shape, int index)
{
    Segment segment;
    segment.p = ConvertPoint3D(shape.GetPointAt(index));
    // The last vertex has no successor, so the segment shrinks to that vertex and every finite
    // fraction lands on it.
    segment.q = index + 1 < shape.GetPointsCount() ? ConvertPoint3D(shape.GetPointAt(index + 1)) : segment.p;
    return segment;
}

KaGePoint3d keyPoint(I_dgArc& arc, const HN_ASSOC_POINT& point)
{
    switch (point.type3.keyPoint) {
    case kAtAngle: return ConvertPoint3D(arc.GetPointByAngle(point.type3.angle));
    case kCentre: return ConvertPoint3D(arc.GetCenter());
    case kStartPoint: return ConvertPoint3D(arc.GetPointByAngle(arc.GetStartAngle()));
    // The sweep is relative to the start: start 30 and sweep 90 ask for the point at 120.
    case kEndPoint: return ConvertPoint3D(arc.GetPointByAngle(arc.GetStartAngle() + arc.GetSweepAngle()));
    default: return KaGePoint3d();
    }
}

bool isLinear(unsigned type)
{
    return type == KaDgElement::kLine || type == KaDgElement::kLineString || type == KaDgElement::kShape;
}

} // namespace

// A vertex of a multiline target that cannot be resolved counts as the origin.
static KaGePoint3d multilineVertex(const DG7Context& context, const I_dgMultiLine& multiline, int index)
{
    HN_COORD_MODE mode = 0;
    const HN_VERTEX_A& vertex = multiline.GetPointAt(index, mode);
    // A relative vertex is an offset from vertex 0, so it needs no resolving. The mode of vertex 0
    // is fetched only because the call demands it.
    if (mode == kRelative) {
        HN_COORD_MODE firstMode = 0;
        return ConvertPoint3D(vertex) + ConvertPoint3D(multiline.GetPointAt(0, firstMode)).asVector();
    }
    // An error that escaped here would fail the whole point that refers to this multiline, not
    // just the one vertex.
    try {
        return context.GetAbsoluteVertex(vertex, mode);
    } catch (...) {
        return KaGePoint3d();
    }
}

// Empty when the target is neither linear nor a multiline; pointOnSegment then returns a default
// point instead of throwing.
static std::optional<Segment> targetSegment(const DG7Context& context, const I_dgRecHeader& target, int index)
{
    if (isLinear(target.GetType()))
        if (const auto* shape = dynamic_cast<const I_dgShape*>(target.GetEntityItf()))
            return linearSegment(*shape, index);
    if (target.GetType() == KaDgElement::kMultiLine)
        if (const auto* multiline = dynamic_cast<const I_dgMultiLine*>(target.GetEntityItf())) {
            Segment segment;
            segment.p = multilineVertex(context, *multiline, index);
            segment.q = index + 1 < multiline->GetPointsCount()
                            ? multilineVertex(context, *multiline, index + 1)
                            : segment.p;
            return segment;
        }
    return std::nullopt;
}

static KaGePoint3d pointOnSegment(const DG7Context& context, const I_dgRecHeader& target,
                                  const HN_ASSOC_POINT& point)
{
    const auto segment = targetSegment(context, target, segmentIndex(point));
    if (!segment)
        return KaGePoint3d();
    if (point.assocType == kOnSegmentOffset && (point.type4.flags & kOffsetAtVertex))
        return segment->p;
    // With p at x = 10, q at x = 20 and a fraction of 0.25 this gives x = 12.5. The fraction is
    // not clamped, so one outside 0 to 1 lies on the line beyond the segment.
    return segment->p + (segment->q - segment->p) * segmentFraction(point);
}

static KaGePoint3d resolve(const DG7Context& context, const HN_ASSOC_POINT& point)
{
    I_dgRecHeader* target = context.findByAssocId(point.assocId);
    // Tested before the kind, so even an unknown kind throws when its target is missing.
    if (!target)
        throw KaError(eInvalidInput);
    switch (point.assocType) {
    case kOnSegmentRational:
    case kOnSegmentOffset:
    case kOnSegmentFraction: return pointOnSegment(context, *target, point);
    case kIntersection:
        return context._getIntersection(point.assocId, point.type2.value, point.type2.p1, point.type2.p2,
                                        point.type2.p0);
    // Differs from the first form only in the member that holds the operands; p0 goes last in
    // both.
    case kIntersectionSecondForm:
        return context._getIntersection(point.assocId, point.type8.value, point.type8.p1, point.type8.p2,
                                        point.type8.p0);
    case kKeyPoint: {
        auto* arc = dynamic_cast<I_dgArc*>(target->GetEntityItf());
        return arc ? keyPoint(*arc, point) : KaGePoint3d();
    }
    case kOrigin: return context._getEntityOrigin(target);
    default: return KaGePoint3d();
    }
}

KaGePoint3d DG7Context::_translateAssocPoint(const HN_ASSOC_POINT& point) const
{
    if (!pointMemo_)
        pointMemo_ = std::make_shared<PointMemo>();
    PointMemo& memo = *pointMemo_;
    const PointKey key(point);
    if (const auto found = memo.resolved.find(key); found != memo.resolved.end())
        return found->second;
    // A key already in progress means that the point depends on itself, as when A needs B and B
    // needs A. Throwing ends the recursion, and the depth limit does the same for long chains
    // without a repeat.
    if (memo.inProgress.contains(key) || memo.depth >= halvex::kMaxNesting)
        throw KaError(eInvalidInput);
    memo.inProgress.insert(key);
    ++memo.depth;
    // Undoes the two steps above on every way out. If resolve threw without this, the key would
    // stay in progress and each later attempt would look circular.
    struct Leave {
        PointMemo& memo;
        const PointKey& key;
        ~Leave()
        {
            memo.inProgress.erase(key);
            --memo.depth;
        }
    } leave{memo, key};
    const KaGePoint3d result = resolve(*this, point);
    // Reached only on success, so a point that threw is worked out again when next asked for.
    memo.resolved.emplace(key, result);
    return result;
}

} // namespace Dgn7to8
