// The NURBS form of a sum surface, from its two generators.

#include "host/geometry/KaGeNurbCurve3d.h"
#include "satcomposer/curves/NURBSCurve.h"
#include "satcomposer/curves/NURBSSurface.h"
#include "satcomposer/surfaces/SumSurfaces.h"

#include <optional>

namespace ACIS {

namespace {

/// One generator over its range: its NURBS form, when it has one, and the parameters it runs between.
struct Generator {
    // Empty for a straight curve and for one whose `GetNurbs` gives null; `lo` and `hi` are then
    // the bounds of the surface's range.
    std::optional<SCc_NURBSCurve> nurbs;
    double lo = 0;
    double hi = 0;
};

// Goes by the definition's type, not its shape: a spline that happens to run along a line is not
// straight here.
bool isStraight(const CurveDef& curve)
{
    return dynamic_cast<const StraightDef*>(&curve) != nullptr;
}

/// `curve` run the other way, t becoming -t.
KaGeNurbCurve3d mirrored(const KaGeNurbCurve3d& curve)
{
    int degree = 0;
    bool rational = false, periodic = false;
    KaGeKnotVector knots;
    KaArray<KaGePoint3d> points;
    KaArray<double> weights;
    curve.getDefinitionData(degree, rational, periodic, knots, points, weights);
    std::vector<double> values(static_cast<std::size_t>(knots.length()));
    // Negating alone would leave the knots descending, so they are also stored back to front: 0,
    // 0, 1, 3 becomes -3, -1, 0, 0.
    for (int i = 0; i < knots.length(); ++i)
        values[static_cast<std::size_t>(knots.length() - 1 - i)] = -knots[i];
    // Points and weights are turned round together, so each weight stays with its point.
    const std::vector<KaGePoint3d> backwards(points.begin(), points.end());
    const std::vector<double> backWeights(weights.begin(), weights.end());
    return KaGeNurbCurve3d(
        degree, KaGeKnotVector(knots.length(), values.data(), knots.tolerance()),
        KaArray<KaGePoint3d>(std::vector<KaGePoint3d>(backwards.rbegin(), backwards.rend())),
        KaArray<double>(std::vector<double>(backWeights.rbegin(), backWeights.rend())), periodic);
}

Generator getSumCurveNurbs(const CurveDef& curve, const AUXInterval& range)
{
    Generator generator;
    generator.lo = range.lowerBound();
    generator.hi = range.upperBound();
    if (isStraight(curve))
        return generator;
    const KaGeNurbCurve3d* host = curve.GetNurbs();
    if (!host)
        return generator;
    const KaGeKnotVector knots = host->knots();
    // From here the curve's own knot range replaces the surface's bounds, and `CheckMinMax` gets
    // it to compare with `range`.
    generator.lo = knots.startParam();
    generator.hi = knots.endParam();
    bool mirror = false;
    range.CheckMinMax(generator.lo, generator.hi, mirror);
    // The mirrored curve is a temporary that ends with this statement, so the `SCc_NURBSCurve`
    // constructor must be done with the pointer by then.
    generator.nurbs.emplace(mirror ? &static_cast<const KaGeNurbCurve3d&>(mirrored(*host)) : host);
    return generator;
}

/// The offsets from the origin of a straight generator's ends; false for a curve that is not straight.
bool getSumStraightVectors(const CurveDef& curve, const KaGePoint3d& origin, double lo, double hi,
                           KaGeVector3d& a, KaGeVector3d& b)
{
    if (isStraight(curve)) {
        a = curve.GetPointByParameter(lo) - origin;
        b = curve.GetPointByParameter(hi) - origin;
        return true;
    }
    const KaGeNurbCurve3d* host = curve.GetNurbs();
    if (!host || host->degree() != 0)
        return false;
    a = host->evalPoint(lo) - origin;
    b = host->evalPoint(hi) - origin;
    return true;
}

} // namespace

bool Sum_spl_sur::CalculateNURBS(BS3_Surface& out) const
{
    if (!first_ || !second_)
        return false;
    Generator u = getSumCurveNurbs(*first_, GetUInterval());
    Generator v = getSumCurveNurbs(*second_, GetVInterval());
    // Two straight generators end here, as neither carries a NURBS form.
    if (!u.nurbs && !v.nurbs)
        return false;
    KaGeVector3d a, b;
    std::optional<SCc_NURBSSurface> surface;
    // A point of the surface is first(u) + second(v) - origin. The origin is taken off in `a` and
    // `b`, so it is not passed on: with origin (1,0,0), (5,0,0) and (1,2,0) give (4,0,0) + (1,2,0)
    // = (5,2,0).
    if (getSumStraightVectors(*first_, origin_, u.lo, u.hi, a, b)) {
        if (!v.nurbs)
            return false;
        surface.emplace(a, b, u.lo, u.hi, &*v.nurbs);
    } else if (getSumStraightVectors(*second_, origin_, v.lo, v.hi, a, b)) {
        if (!u.nurbs)
            return false;
        surface.emplace(&*u.nurbs, a, b, v.lo, v.hi);
    } else {
        if (!u.nurbs || !v.nurbs)
            return false;
        // Neither curve has had the origin taken off, so the constructor needs it.
        surface.emplace(&*u.nurbs, &*v.nurbs, origin_);
    }
    // `out` is first touched here, so a false return leaves it as it was.
    surface->makeGeNurbs(out);
    return true;
}

} // namespace ACIS
