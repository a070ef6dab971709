// The host forms of a straight line.

#include "host/geometry/KaGeLinearEnt3d.h"
#include "satcomposer/core/CurveDef.h"

namespace ACIS {

const KaGeNurbCurve3d* StraightDef::GetNurbs() const
{
    throwError(eNotImplemented);
}

bool StraightDef::GetNurbs(KaGeNurbCurve3d& nurb, const KaGeInterval& range) const
{
    // An unbounded line has no NURBS form; answering true would hand on points at infinity.
    if (!range.isBounded())
        return false;
    const double lo = range.lowerBound(), hi = range.upperBound();
    // Degree 1 with doubled end knots: the range [2, 5] gives knots 2, 2, 5, 5 and the line's
    // points at 2 and 5, so the spline has the line's own parameter.
    const double knots[] = {lo, lo, hi, hi};
    nurb.set(1, KaGeKnotVector(4, knots),
             KaArray<KaGePoint3d>{GetPointByParameter(lo), GetPointByParameter(hi)});
    return true;
}

KaGeCurve3d* StraightDef::GetCurve(const KaGeInterval& range) const
{
    // The caller owns the released segment. An unbounded range leaves the interval as the
    // constructor set it.
    auto segment = std::make_unique<KaGeLineSeg3d>(root_, direction_);
    if (range.isBounded())
        segment->setInterval(
            KaGeInterval(range.lowerBound(), range.upperBound(), KaGeInterval::kDefaultTolerance));
    return segment.release();
}

void StraightDef::ReverseLineSeg3d(KaGeLineSeg3d& segment)
{
    const KaGePoint3d p0 = segment.evalPoint(0);
    const double length = segment.evalPoint(1).distanceTo(p0);
    const KaGeVector3d v = segment.direction() * length;
    KaGeInterval interval;
    segment.getInterval(interval);
    // Negating the direction about p0 moves the point at t to -t, so the interval is mirrored too:
    // [2, 5] becomes [-5, -2], and the same stretch is run backwards.
    const KaGeInterval reversed(-interval.upperBound(), -interval.lowerBound(),
                                KaGeInterval::kDefaultTolerance);
    segment.set(p0, -v);
    segment.setInterval(reversed);
}

} // namespace ACIS
