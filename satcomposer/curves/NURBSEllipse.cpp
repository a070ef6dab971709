/*
 * Turns an elliptical arc into the control points, weights and knots of a quadratic rational
 * spline. The constructor fixes the span count and span angle first, since the points and the
 * knots are both laid out from them, then places the points and makes the knots last. A failure on
 * the way ends the build before those knots are made. They start on [0, 1] and are then stretched
 * to the range asked for.
 */
#include "satcomposer/curves/NURBSEllipse.h"

#include "host/geometry/KaGeExtents3d.h"
#include "host/geometry/KaGeLinearEnt3d.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ACIS {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kEqualAngles = 1e-8;
constexpr double kRelativeTolerance = 1e-8;
constexpr int kOrder = 3;

// The tolerance of the tangent intersections: relative to the arc's size.
KaGeTol tangentTolerance(const KaGeEllipArc3d& arc)
{
    // The box diagonal scales the tolerance, with 1e-8 as the floor: a diagonal of 1000 gives
    // 1e-5, one of 0.5 gives 1e-8.
    KaGeExtents3d box;
    arc.getGeomExtents(box);
    const double d = box.isValidExtents() ? box.maxPoint().distanceTo(box.minPoint()) : 0.0;
    const double tol = std::max(d * kRelativeTolerance, kRelativeTolerance);
    return KaGeTol(tol, tol);
}

} // namespace

SCc_NURBSEllipse::SCc_NURBSEllipse(const KaGeEllipArc3d& arc, double startAngle, double endAngle,
                                   SCKnotCreationDirective directive, double knotLow, double knotHigh,
                                   int minSpans)
    : startAngle_(startAngle)
{
    minSpans = std::clamp(minSpans, 1, kMaxSpans);
    if (!std::isfinite(startAngle) || !std::isfinite(endAngle))
        return;
    // Angles within 1e-8 of each other skip the wrap, which would make equal ones a full turn.
    // spanAngle_ stays 0, so the control points coincide and every weight is 1.
    if (std::fabs(startAngle - endAngle) > kEqualAngles) {
        if (!computeNPtsNKnotsNSpans(endAngle, minSpans))
            return;
    } else {
        computeNPtsNKnotsNSpans(minSpans);
    }
    createEllipseCtlPoints(arc);
    if (getNumberCtlPoints() < 1)
        return;
    createEllipseKnots();
    if (directive == kKnotsRange && knotLow < knotHigh)
        mutableBasis()->scaleKnots(knotLow, knotHigh);
    else if (directive == kKnotsAngles)
        mutableBasis()->scaleKnots(startAngle, endAngle);
}

int SCc_NURBSEllipse::numberSpans(double sweep)
{
    constexpr double kQuarter = std::numbers::pi / 2;
    if (sweep <= kQuarter)
        return 1;
    if (sweep <= 2 * kQuarter)
        return 2;
    if (sweep <= 3 * kQuarter)
        return 3;
    return kMaxSpans;
}

bool SCc_NURBSEllipse::computeNPtsNKnotsNSpans(double& endAngle, int minSpans)
{
    // Whole turns at once: adding one turn at a time never ends for ends far apart.
    if (startAngle_ >= endAngle) {
        // Start pi and end 0 give floor(0.5) + 1 = 1 turn: the end becomes 2 pi and the sweep pi,
        // which needs two spans.
        endAngle += (std::floor((startAngle_ - endAngle) / kTwoPi) + 1) * kTwoPi;
        if (startAngle_ >= endAngle)
            endAngle += kTwoPi;
        // At very large magnitudes a turn is lost in rounding and the end does not move, so no
        // positive sweep exists.
        if (startAngle_ >= endAngle || !std::isfinite(endAngle))
            return false;
    }
    const double sweep = endAngle - startAngle_;
    spans_ = std::max(numberSpans(sweep), std::clamp(minSpans, 1, kMaxSpans));
    spanAngle_ = sweep / spans_;
    computeNPtsNKnotsNSpans(spans_);
    return true;
}

void SCc_NURBSEllipse::computeNPtsNKnotsNSpans(int spans)
{
    spans_ = std::clamp(spans, 1, kMaxSpans);
    const int count = nEllipseCtlPts[spans_ - 1];
    setCount(count);
    setBasis(std::make_unique<SCc_BSplineBasisFcns>(count - 1, kOrder, nullptr));
    allocateArrays();
}

void SCc_NURBSEllipse::createEllipseCtlPoints(const KaGeEllipArc3d& arc)
{
    if (!getControlPoints())
        return;
    const KaGeTol tol = tangentTolerance(arc);
    const double w = std::cos(spanAngle_ / 2);
    AUXpPoint* points = this->points();
    KaGeVector3d derivative[1];
    KaGePoint3d start;
    arc.evaluate(startAngle_, 1, start, derivative);
    KaGeLine3d first(start, derivative[0]);
    points[0] = AUXpPoint(start, 1.0);
    for (int k = 0; k < spans_; ++k) {
        const double a = startAngle_ + (k + 1) * spanAngle_;
        KaGePoint3d end;
        arc.evaluate(a, 1, end, derivative);
        const KaGeLine3d second(end, derivative[0]);
        KaGePoint3d middle;
        if (!first.intersectWith(second, middle, tol)) {
            // Without an intersection the lines may still coincide. A point of the second that
            // lies on the first shows that; otherwise the build ends here with the points removed.
            middle = second.pointOnLine();
            if (!first.isOn(middle, tol)) {
                deleteArrays();
                return;
            }
        }
        // Tangents along one line have no single meeting point, so the arc's own point at the half
        // angle is taken.
        if (first.vector().isParallelTo(second.vector()))
            middle = arc.evalPoint(a - spanAngle_ / 2);
        points[2 * k + 1] = AUXpPoint(middle, w);
        points[2 * k + 2] = AUXpPoint(end, 1.0);
        first = second;
    }
}

void SCc_NURBSEllipse::createEllipseKnots()
{
    const double step = 1.0 / spans_;
    double knots[nEllipseCtlPts[kMaxSpans - 1] + kOrder] = {};
    // The three leading zeros come from the initializer. Two spans give 0, 0, 0, 0.5, 0.5, 1, 1,
    // 1: eight knots for five points of order 3.
    int at = kOrder;
    double boundary = 0.0;
    for (int k = 1; k < spans_; ++k) {
        boundary = k == 1 ? step : boundary + step;
        knots[at++] = boundary;
        knots[at++] = boundary;
    }
    for (int i = 0; i < kOrder; ++i)
        knots[at++] = 1.0;
    setBasis(std::make_unique<SCc_BSplineBasisFcns>(getNumberCtlPoints() - 1, kOrder, knots));
}

} // namespace ACIS
