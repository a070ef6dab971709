/*
 * Finds the point where two elements, given by association id, cross. _getIntersection looks both
 * up, sorts them into linear and arc by type, and reads them into plain values. Arc cases then run
 * at a working scale: scaled() builds the geometry, crossSegment() cuts it with a segment,
 * choose() settles between two hits and scaledBack() restores design units. Pairs without a
 * crossing, and other element types, give (0, 0, 0); an id that finds no element throws.
 */
#include "host/geometry/KaGeEllipArc3d.h"
#include "host/geometry/KaGeInterval.h"
#include "host/geometry/KaGeLinearEnt3d.h"
#include "host/root/KaError.h"
#include "isffbridge/convert/DG7Context.h"
#include "isffbridge/convert/Values.h"
#include "isffbridge/isff/Arc.h"
#include "isffbridge/isff/RecHeader.h"
#include "isffbridge/isff/Shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace Dgn7to8 {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kNear = 1e-10;
// The scale k is the largest radius divided by 10, which makes that radius 10 in working units and
// gives kNear the same relative weight for tiny and huge arcs. Radii of 200 and 100 give k = 20
// and become 10 and 5.
constexpr double kScaleDivisor = 10;
// A full turn takes int(2π * 45) = 282 samples; a sweep of 0.04 gives 1.8, which is cut to 1 and
// raised to kLeastSamples.
constexpr double kSamplesPerRadian = 45;
// An arc too short for two samples at that rate is taken as its chord, rather than as meeting nothing.
constexpr int kLeastSamples = 2;

struct Segment {
    KaGePoint3d p, q;
};

// The points count only as far as count says. crossSegment can return a Hits with count 0 as well
// as no value, so callers test both.
struct Hits {
    int count = 0;
    KaGePoint3d first, second;
};

// An arc with its axes, ready to be built at a working scale.
struct ArcValues {
    double a = 0, b = 0, start = 0, end = 0;
    KaGePoint3d centre;
    KaGeVector3d x = KaGeVector3d::kXAxis, y = KaGeVector3d::kYAxis, z = KaGeVector3d::kZAxis;
};

// An arc at scale k, in the form its intersections use.
struct ScaledArc {
    KaGePoint3d centre;
    KaGeVector3d x, z;
    KaGeEllipArc3d elliptical;
    std::optional<KaGeCircArc3d> circular;

    bool intersect(const KaGeLinearEnt3d& line, Hits& hits) const
    {
        return circular ? circular->intersectWith(line, hits.count, hits.first, hits.second)
                        : elliptical.intersectWith(line, hits.count, hits.first, hits.second);
    }
};

bool isLinear(unsigned type)
{
    return type == KaDgElement::kLine || type == KaDgElement::kLineString || type == KaDgElement::kShape;
}

bool isArc(unsigned type)
{
    return type == KaDgElement::kEllipse || type == KaDgElement::kArc;
}

Segment segmentOf(const I_dgRecHeader& record, int index)
{
    const auto* shape = dynamic_cast<const I_dgShape*>(record.GetEntityItf());
    if (!shape)
        throw KaError(eInvalidInput);
    Segment segment{ConvertPoint3D(shape->GetPointAt(index)), {}};
    // The last vertex has no successor, so q repeats p, and lineWithLine and crossSegment take
    // such a segment as meeting nothing. Index 3 of a four-point shape is thus not joined back to
    // vertex 0.
    segment.q =
        index + 1 < shape->GetPointsCount() ? ConvertPoint3D(shape->GetPointAt(index + 1)) : segment.p;
    return segment;
}

// An ellipse, or an arc of no sweep, stands for the whole turn.
ArcValues arcValuesOf(const I_dgRecHeader& record, bool is3d)
{
    auto* arc = dynamic_cast<I_dgArc*>(record.GetEntityItf());
    if (!arc)
        throw KaError(eInvalidInput);
    ArcValues values;
    values.a = arc->GetRadiusMajor();
    values.b = arc->GetRadiusMinor();
    values.centre = ConvertPoint3D(arc->GetCenter());
    values.start = arc->GetStartAngle();
    const double sweep = arc->GetSweepAngle();
    values.end = values.start + (std::abs(sweep) <= kNear ? kTwoPi : sweep);
    if (is3d) {
        const KaGeQuaternion rotation = QuaternionFromMatrix(*arc->GetRotationMatrix());
        values.x = rotation.rotate(values.x), values.y = rotation.rotate(values.y);
        values.z = rotation.rotate(values.z);
    } else {
        const double angle = RotationAngle(arc->GetRotationMatrix());
        values.x.rotateBy(angle, KaGeVector3d::kZAxis);
        values.y.rotateBy(angle, KaGeVector3d::kZAxis);
    }
    return values;
}

KaGePoint3d dividedBy(const KaGePoint3d& point, double k)
{
    return KaGePoint3d(point.x / k, point.y / k, point.z / k);
}

ScaledArc scaled(const ArcValues& arc, double k, bool mayBeCircular)
{
    const KaGePoint3d centre = dividedBy(arc.centre, k);
    ScaledArc result{centre, arc.x, arc.z,
                     KaGeEllipArc3d(centre, arc.x, arc.y, arc.a / k, arc.b / k, arc.start, arc.end),
                     std::nullopt};
    // The radii are compared at working scale. arcWithArc declines the circular form for its
    // second arc because it samples that arc through elliptical alone.
    if (!mayBeCircular || std::abs(arc.a / k - arc.b / k) > kNear)
        return result;
    // A negative sweep leaves end below start, so the two are swapped, then moved up a turn if
    // start is negative. Start π/2 with sweep -π has end -π/2 and becomes 3π/2 to 5π/2. The
    // elliptical form above keeps the angles as stored.
    double start = arc.start, end = arc.end;
    if (end < start) {
        std::swap(start, end);
        if (start < 0)
            start += kTwoPi, end += kTwoPi;
    }
    result.circular.emplace();
    result.circular->set(result.centre, arc.z, arc.x, arc.a / k, start, end);
    return result;
}

// The library's test of a point against a linear entity ignores its bounds; a segment keeps them.
bool liesOn(const KaGeLineSeg3d& segment, const KaGePoint3d& point)
{
    double param = 0;
    KaGeInterval interval;
    segment.getInterval(interval);
    return segment.isOn(point, param) && interval.contains(param);
}

// What is left of the crossings once those off the segment are dropped; the survivor comes first.
Hits onSegment(Hits hits, const KaGeLineSeg3d& segment)
{
    // When the first hit is off the segment, a second one that lies on it takes its place and
    // count drops from 2 to 1. With no such second hit the result is empty.
    if (!liesOn(segment, hits.first)) {
        if (--hits.count < 1 || !liesOn(segment, hits.second))
            return Hits{};
        hits.first = hits.second;
        hits.count = 1;
    } else if (hits.count >= 2 && !liesOn(segment, hits.second)) {
        --hits.count;
    }
    return hits;
}

std::optional<Hits> crossSegment(const ScaledArc& arc, const KaGePoint3d& from, const KaGePoint3d& to)
{
    if (from.isEqualTo(to))
        return std::nullopt;
    Hits hits;
    // The arc is cut with the unbounded line; onSegment applies the segment's ends afterwards.
    if (!arc.intersect(KaGeLine3d(from, to), hits))
        return std::nullopt;
    return onSegment(hits, KaGeLineSeg3d(from, to));
}

double angleFromAxis(const ScaledArc& arc, const KaGePoint3d& point)
{
    const KaGeVector3d v = point - arc.centre;
    // A point at the centre has no direction to normalise, so it ranks as a full turn.
    if (v.length() <= kNear)
        return kTwoPi;
    return arc.x.angleTo(v.normal(), arc.z);
}

// Choice 0 takes the point at the larger angle from the arc's major axis, any other the smaller.
KaGePoint3d choose(const ScaledArc& arc, const KaGePoint3d& a, const KaGePoint3d& b, unsigned char choice)
{
    // With angles of 30 and 200 degrees, choice 0 takes the point at 200 and choice 1 the one at
    // 30. Equal angles keep the first point.
    const double angleA = angleFromAxis(arc, a), angleB = angleFromAxis(arc, b);
    return (choice == 0 ? angleB > angleA : angleA > angleB) ? b : a;
}

KaGePoint3d scaledBack(const KaGePoint3d& point, double k)
{
    return KaGePoint3d() + point.asVector() * k;
}

KaGePoint3d lineWithLine(const Segment& first, const Segment& second)
{
    KaGePoint3d point;
    if (first.p.isEqualTo(first.q) || second.p.isEqualTo(second.q))
        return KaGePoint3d();
    // Both segments are extended to full lines, so the crossing may lie outside them: (0, 0)-(1,
    // 0) and (5, 1)-(5, 2) meet at (5, 0).
    if (!KaGeLine3d(first.p, first.q).intersectWith(KaGeLine3d(second.p, second.q), point))
        return KaGePoint3d();
    return point;
}

KaGePoint3d lineWithArc(const Segment& segment, const ArcValues& values, unsigned char choice)
{
    const double k = std::max(values.a, values.b) / kScaleDivisor;
    // The negated test turns away NaN as well as zero before k is used as a divisor.
    if (!(k > 0))
        return KaGePoint3d();
    const ScaledArc arc = scaled(values, k, true);
    const auto hits = crossSegment(arc, dividedBy(segment.p, k), dividedBy(segment.q, k));
    if (!hits || hits->count <= 0)
        return KaGePoint3d();
    const KaGePoint3d point = hits->count >= 2 ? choose(arc, hits->first, hits->second, choice) : hits->first;
    return scaledBack(point, k);
}

KaGePoint3d arcWithArc(const ArcValues& firstValues, const ArcValues& secondValues, unsigned char choice)
{
    const double k = std::max({firstValues.a, firstValues.b, secondValues.a, secondValues.b}) / kScaleDivisor;
    if (!(k > 0))
        return KaGePoint3d();
    const ScaledArc first = scaled(firstValues, k, true), second = scaled(secondValues, k, false);
    const double sweep = std::abs(second.elliptical.endAng() - second.elliptical.startAng());
    KaArray<KaGePoint3d> samples;
    second.elliptical.getSamplePoints(std::max(kLeastSamples, static_cast<int>(sweep * kSamplesPerRadian)),
                                      samples);
    int found = 0;
    KaGePoint3d f, g;
    // The second arc is walked as chords between neighbouring samples, each cut with the first
    // arc, until two crossings are known. The result therefore lies on a chord, close to the
    // second arc. Two neighbouring chords can both report a crossing at their joint, hence the
    // distance test against f for single hits.
    for (std::size_t j = 1; j < samples.size(); ++j) {
        const auto hits = crossSegment(first, samples[j - 1], samples[j]);
        if (hits && hits->count >= 2) {
            f = hits->first;
            const bool distinct = hits->first.distanceTo(hits->second) > kNear;
            if (distinct)
                g = hits->second;
            found += distinct ? 2 : 1;
        } else if (hits && hits->count == 1) {
            if (found == 0)
                f = hits->first, found = 1;
            else if (hits->first.distanceTo(f) > kNear)
                g = hits->first, ++found;
        }
        if (found > 1)
            return scaledBack(choose(first, f, g, choice), k);
    }
    return found > 0 ? scaledBack(f, k) : KaGePoint3d();
}

} // namespace

KaGePoint3d DG7Context::_getIntersection(AssociationId firstId, AssociationId secondId,
                                         unsigned char firstIndex, unsigned char secondIndex,
                                         unsigned char choice) const
{
    const I_dgRecHeader* first = findByAssocId(firstId);
    const I_dgRecHeader* second = findByAssocId(secondId);
    if (!first || !second)
        throw KaError(eInvalidInput);
    const bool is3d = settings_ && settings_->Is3D();
    const unsigned firstType = first->GetType(), secondType = second->GetType();
    if (isLinear(firstType) && isLinear(secondType))
        return lineWithLine(segmentOf(*first, firstIndex), segmentOf(*second, secondIndex));
    if (isLinear(firstType) && isArc(secondType))
        return lineWithArc(segmentOf(*first, firstIndex), arcValuesOf(*second, is3d), choice);
    // The arguments trade places so that the segment comes first; choice keeps its meaning, as it
    // is measured on the arc.
    if (isArc(firstType) && isLinear(secondType))
        return lineWithArc(segmentOf(*second, secondIndex), arcValuesOf(*first, is3d), choice);
    // Here choice is measured from the major axis of the first element, so exchanging the two ids
    // can select the other point.
    if (isArc(firstType) && isArc(secondType))
        return arcWithArc(arcValuesOf(*first, is3d), arcValuesOf(*second, is3d), choice);
    return KaGePoint3d();
}

} // namespace Dgn7to8
