/*
 * Hands curve data to the host NURBS curve held by each planar or spatial block and answers
 * geometric queries from it. Where a block takes over a finished host curve, or a planar one
 * builds its own, the stored type word and closure form are derived afresh, because the writer
 * relies on them agreeing with the curve. The bare knot list is separate: it holds only numbers,
 * and its size must be set before its values are read.
 */
#include "satcomposer/curves/BSCurve.h"

#include "satcomposer/core/AUXStreamBuf.h"
#include "satcomposer/core/SCError.h"

#include <algorithm>
#include <limits>

namespace ACIS {

namespace {

constexpr double kParamTolerance = 1e-8;
constexpr double kClosedTolerance = 1e-6;

} // namespace

void BS2_Curve::createGeCurve(int degree, const KaGeKnotVector& knots, const KaArray<KaGePoint3d>& points,
                              const KaArray<double>& weights, bool periodic)
{
    KaArray<KaGePoint2d> flat;
    for (const KaGePoint3d& p : points)
        flat.push_back({p.x, p.y});
    curve_.set(degree, knots, flat, weights, periodic);
    setTypeAndForm(curve_.isRational(), periodic, curve_.isClosed(KaGeContext::gTol));
}

void BS2_Curve::SetGeNurbCurve(const KaGeNurbCurve2d* curve)
{
    if (!curve)
        return;
    // A copy is held, so the caller keeps its own curve. Type and form come from the copy just
    // made, hence the order.
    curve_ = *curve;
    double period = 0;
    setTypeAndForm(curve_.isRational(), curve_.isPeriodic(period), curve_.isClosed(KaGeContext::gTol));
}

bool BS2_Curve::get2dBox(KaGePoint2d& min, KaGePoint2d& max) const
{
    const int count = curve_.numControlPoints();
    if (count < 1)
        return false;
    constexpr double huge = std::numeric_limits<double>::infinity();
    // Starting from an inverted infinite box lets the first control point set both corners without
    // a special case.
    min = {huge, huge};
    max = {-huge, -huge};
    for (int i = 0; i < count; ++i) {
        const KaGePoint2d p = curve_.controlPointAt(i);
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    return true;
}

BS3_Curve::BS3_Curve(const KaGeNurbCurve3d& curve) : BSCurveOf(3, curve)
{
    double period = 0;
    setTypeAndForm(curve_.isRational(), curve_.isPeriodic(period), curve_.isClosed(KaGeContext::gTol));
}

void BS3_Curve::createGeCurve(int degree, const KaGeKnotVector& knots, const KaArray<KaGePoint3d>& points,
                              const KaArray<double>& weights, bool periodic)
{
    // Unlike the planar version, this leaves type and form alone, so a caller that changes
    // rationality or closure must set them itself.
    curve_.set(degree, knots, points, weights, periodic);
}

double BS3_Curve::GetParameterByPoint(const KaGePoint3d& point) const
{
    return curve_.paramOf(point, KaGeTol(kParamTolerance, kParamTolerance));
}

bool BS3_Curve::isPeriodic() const
{
    const KaGeKnotVector knots = curve_.knots();
    if (knots.length() == 0)
        return false;
    // The curve may be trimmed to part of its knots, so a copy is widened to the full range and
    // tested; the held curve keeps its interval.
    KaGeNurbCurve3d whole = curve_;
    whole.setInterval(KaGeInterval(knots.startParam(), knots.endParam(), KaGeInterval::kDefaultTolerance));
    return whole.isClosed(KaGeTol(kClosedTolerance, kClosedTolerance));
}

AUXStreamIn& Summary_BS3_Curve::Import(AUXStreamIn& in)
{
    std::int64_t count = 0;
    in >> count;
    // A negative count leaves the present knots as they were and reads nothing further.
    if (count < 0)
        return in;
    // Each knot takes at least one byte, so a larger count cannot be genuine. Testing before the
    // resize keeps a damaged count from causing a huge allocation.
    if (static_cast<std::uint64_t>(count) > in.bytes().bytesLeft())
        throwError(eInvalidData);
    SetNumOfKnots(static_cast<long>(count));
    for (double& knot : knots_)
        in >> knot;
    return in;
}

AUXStreamOut& Summary_BS3_Curve::Export(AUXStreamOut& out) const
{
    out << static_cast<std::int64_t>(knots_.size()) << AUXNewLine();
    for (double knot : knots_)
        out << knot;
    return out << AUXNewLine();
}

void Summary_BS3_Curve::SetNumOfKnots(long n)
{
    // Growing appends zeros and shrinking drops knots from the end.
    if (n >= 0)
        knots_.resize(static_cast<std::size_t>(n), 0.0);
}

void Summary_BS3_Curve::SetKnot(long i, double value)
{
    if (i >= 0 && i < GetNumOfKnots())
        knots_[i] = value;
}

} // namespace ACIS
