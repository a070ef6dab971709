/*
 * Builds surfaces from other geometry: the sum of two curves, a curve carried along a straight
 * path, a profile turned about an axis, and a surface moved along its normals. The bases come
 * first, then the net is sized to match and filled; a null curve leaves the surface empty. The
 * turned surface takes its v knots from a circle's spline but its points from rotating the
 * profile's, so both must arrive at the same span count.
 */
#include "satcomposer/curves/NURBSEllipse.h"
#include "satcomposer/curves/NURBSSurface.h"

#include <cmath>

namespace ACIS {

namespace {

constexpr double kKeepKnots = 1e-9;
constexpr double kDefaultRadius = 5.0;
constexpr int kOpenBit = 0x1;
constexpr int kClosedBit = 0x2;

std::unique_ptr<SCc_BSplineBasisFcns> basisOf(const SCc_NURBSCurve& curve)
{
    return std::make_unique<SCc_BSplineBasisFcns>(curve.getNumberCtlPoints() - 1,
                                                  curve.getNumberKnots() - curve.getNumberCtlPoints(),
                                                  curve.getKnots());
}

std::unique_ptr<SCc_BSplineBasisFcns> linearBasis(double lo, double hi)
{
    // Two points of order 2 need four knots; doubling both ends puts the first row at lo and the
    // second at hi.
    const double knots[] = {lo, lo, hi, hi};
    return std::make_unique<SCc_BSplineBasisFcns>(1, 2, knots);
}

// Scales distances from the axis by `factor` and keeps positions along it.
KaGeMatrix3d radialScaling(const KaGePoint3d& axisPoint, const KaGeVector3d& axis, double factor)
{
    KaGeVector3d u, v, w = axis;
    AUX::CoordinateSystemFromUW(u, v, w);
    KaGeMatrix3d toWorld;
    toWorld.setCoordSystem(KaGePoint3d::kOrigin, u, v, w);
    KaGeMatrix3d scale;
    scale(0, 0) = factor;
    scale(1, 1) = factor;
    // Read from the right: move the axis to the origin, turn into its frame, scale x and y there,
    // then undo both moves. The z entry stays 1, which keeps positions along the axis.
    return KaGeMatrix3d::translation(axisPoint.asVector()) * toWorld * scale * toWorld.inverse() *
           KaGeMatrix3d::translation(-axisPoint.asVector());
}

} // namespace

SCc_NURBSSurface::SCc_NURBSSurface(SCc_NURBSCurve* cu, SCc_NURBSCurve* cv, const KaGePoint3d& origin)
{
    if (!cu || !cv)
        return;
    uBasis_ = basisOf(*cu);
    vBasis_ = basisOf(*cv);
    allocateArrays(cu->getNumberCtlPoints(), cv->getNumberCtlPoints());
    for (int i = 0; i < nU_ && !net_.empty(); ++i) {
        double wu = 1.0;
        const KaGePoint3d pu = cu->getAffControlPoint(i, wu);
        for (int j = 0; j < nV_; ++j) {
            double wv = 1.0;
            const KaGePoint3d pv = cv->getAffControlPoint(j, wv);
            // Multiplying the weights lets the rational sum split into a u part and a v part,
            // which makes it exactly cu + cv - origin. Weights 0.5 and 0.8 give 0.4.
            at(i, j) = AUXpPoint(pu + (pv - origin), wu * wv);
        }
    }
}

SCc_NURBSSurface::SCc_NURBSSurface(SCc_NURBSCurve* c, const KaGeVector3d& d1, const KaGeVector3d& d2,
                                   double lo, double hi)
{
    if (!c)
        return;
    uBasis_ = basisOf(*c);
    vBasis_ = linearBasis(lo, hi);
    allocateArrays(c->getNumberCtlPoints(), 2);
    for (int i = 0; i < nU_ && !net_.empty(); ++i) {
        double w = 1.0;
        const KaGePoint3d p = c->getAffControlPoint(i, w);
        // Both rows carry the curve's own weight, so a section at fixed v is the curve itself,
        // shifted.
        at(i, 0) = AUXpPoint(p + d1, w);
        at(i, 1) = AUXpPoint(p + d2, w);
    }
}

SCc_NURBSSurface::SCc_NURBSSurface(const KaGeVector3d& d1, const KaGeVector3d& d2, double lo, double hi,
                                   SCc_NURBSCurve* c)
{
    if (!c)
        return;
    uBasis_ = linearBasis(lo, hi);
    vBasis_ = basisOf(*c);
    allocateArrays(2, c->getNumberCtlPoints());
    for (int j = 0; j < nV_ && !net_.empty(); ++j) {
        double w = 1.0;
        const KaGePoint3d p = c->getAffControlPoint(j, w);
        at(0, j) = AUXpPoint(p + d1, w);
        at(1, j) = AUXpPoint(p + d2, w);
    }
}

SCc_NURBSSurface::SCc_NURBSSurface(const KaGePoint3d& axisPoint, const KaGeVector3d& axisDir,
                                   const SCc_NURBSCurve& profile, double a, double b, double startAngle,
                                   double endAngle)
{
    profile.getProperties(uProperties_);
    // Just the open and closed bits change: properties 0x9 become 0xA.
    if (profile.closed())
        uProperties_ = (uProperties_ & ~kOpenBit) | kClosedBit;
    constructSurfaceOfRevolution(axisPoint, axisDir, profile, a, b, startAngle, endAngle);
}

void SCc_NURBSSurface::constructSurfaceOfRevolution(const KaGePoint3d& axisPoint, const KaGeVector3d& axisDir,
                                                    const SCc_NURBSCurve& profile, double a, double b,
                                                    double startAngle, double endAngle)
{
    const KaGeVector3d axis = axisDir.normal();
    KaGePoint3d middle;
    profile.getPointAt((a + b) / 2, middle);
    KaGeVector3d radial = middle - axisPoint;
    radial -= axis * radial.dotProduct(axis);
    double radius = radial.length();
    KaGeVector3d reference = radial.normal();
    // A middle point on the axis gives no direction or radius for a circle, so a perpendicular
    // direction and a fixed radius are used. Neither enters the net.
    if (radius < BasicDistanceTol) {
        KaGeVector3d v, w = axis;
        reference = KaGeVector3d::kIdentity;
        AUX::CoordinateSystemFromUW(reference, v, w);
        radius = kDefaultRadius;
    }
    // The circle fixes only the v knots and count.
    const KaGeEllipArc3d circle(KaGeCircArc3d(axisPoint, axis, reference, radius, startAngle, endAngle));
    // A minimum of one span leaves the count to the sweep, as in makeControlPoints: a half turn
    // gives two spans and five columns. With kKnotsAngles, v runs from startAngle to endAngle.
    const SCc_NURBSEllipse ellipse(circle, startAngle, endAngle, SCc_NURBSEllipse::kKnotsAngles, 0, 1, 1);
    uBasis_ = basisOf(profile);
    vBasis_ = std::make_unique<SCc_BSplineBasisFcns>(ellipse.getNumberCtlPoints() - 1, 3, ellipse.getKnots());
    allocateArrays(profile.getNumberCtlPoints(), ellipse.getNumberCtlPoints());
    makeControlPoints(axisPoint, axis, endAngle - startAngle, profile,
                      KaGeMatrix3d::rotation(startAngle, axis, axisPoint));
}

void SCc_NURBSSurface::makeControlPoints(const KaGePoint3d& axisPoint, const KaGeVector3d& axis, double sweep,
                                         const SCc_NURBSCurve& profile, const KaGeMatrix3d& startRotation)
{
    const int spans = SCc_NURBSEllipse::numberSpans(sweep);
    // An ellipse without points leaves the net empty, and fewer than 2 * spans + 1 columns would
    // send the writes below out of range.
    if (net_.empty() || nV_ < 2 * spans + 1)
        return;
    const double delta = sweep / spans;
    const double w = std::cos(delta / 2);
    const KaGeMatrix3d R = KaGeMatrix3d::rotation(delta, axis, axisPoint);
    // H takes a point half a span back and 1 / w times as far from the axis. One R later it is
    // half a span ahead, where the tangents meet: for radius 1 and a quarter turn, w is about
    // 0.7071 and (1, 0) goes to (1, -1), then (1, 1).
    const KaGeMatrix3d H =
        KaGeMatrix3d::rotation(-delta / 2, axis, axisPoint) * radialScaling(axisPoint, axis, 1 / w);
    for (int i = 0; i < nU_; ++i) {
        const AUXpPoint first = startRotation * profile.getProjControlPoint(i);
        const double wi = first.weight();
        at(i, 0) = first;
        KaGePoint3d X = first.GetPoint();
        KaGePoint3d Y = H * X;
        // Even columns lie on the circle with the profile's weight; odd ones are the tangent
        // corners, with that weight times w.
        for (int k = 1; k <= spans; ++k) {
            X = R * X;
            Y = R * Y;
            at(i, 2 * k) = AUXpPoint(X, wi);
            at(i, 2 * k - 1) = AUXpPoint(Y, w * wi);
        }
    }
}

SCc_NURBSSurface::SCc_NURBSSurface(const SCc_NURBSSurface& source, double d, double uLow, double uHigh,
                                   double vLow, double vHigh)
    : nU_(source.nU_), nV_(source.nV_)
{
    if (source.uBasis_)
        uBasis_ = std::make_unique<SCc_BSplineBasisFcns>(*source.uBasis_);
    if (source.vBasis_)
        vBasis_ = std::make_unique<SCc_BSplineBasisFcns>(*source.vBasis_);
    // A single bound of 1e-9 or more in size rescales both directions, not just its own.
    const bool rescale = std::fabs(uLow) >= kKeepKnots || std::fabs(uHigh) >= kKeepKnots ||
                         std::fabs(vLow) >= kKeepKnots || std::fabs(vHigh) >= kKeepKnots;
    if (rescale && uBasis_ && vBasis_) {
        uBasis_->scaleKnots(uLow, uHigh);
        vBasis_->scaleKnots(vLow, vHigh);
    }
    // The net must have its size before the fill, which does nothing when the two nets differ in
    // size.
    allocateArrays();
    source.thnOffsetControlPoints(this, d);
}

KaGeVector3d SCc_NURBSSurface::offsetNormal(int i, int j) const
{
    const KaGePoint3d P = affine(i, j);
    const auto edge = [&](int di, int dj) { return affine(i + di, j + dj) - P; };
    // Sums the unit normals of the net faces around the point: in a net of at least 2 by 2, four
    // inside, two on an edge, one at a corner. The order of each product keeps them all on the u
    // cross v side, and unit length keeps large faces from outweighing small ones.
    KaGeVector3d normal;
    if (i < nU_ - 1 && j < nV_ - 1)
        normal += edge(1, 0).crossProduct(edge(0, 1)).normal();
    if (i > 0 && j < nV_ - 1)
        normal += edge(0, 1).crossProduct(edge(-1, 0)).normal();
    if (i > 0 && j > 0)
        normal += edge(-1, 0).crossProduct(edge(0, -1)).normal();
    if (i < nU_ - 1 && j > 0)
        normal += edge(0, -1).crossProduct(edge(1, 0)).normal();
    return normal.normal();
}

void SCc_NURBSSurface::thnOffsetControlPoints(SCc_NURBSSurface* out, double d) const
{
    if (!out || net_.empty() || out->nU_ != nU_ || out->nV_ != nV_ || out->net_.size() != net_.size())
        return;
    // out must be another surface, since each normal reads neighbours that an in-place pass would
    // already have moved. The result is exact for a flat net and in general an approximation for a
    // curved one.
    for (int i = 0; i < nU_; ++i) {
        for (int j = 0; j < nV_; ++j) {
            double w = 1.0;
            const KaGePoint3d P = getAffControlPoint(i, j, w);
            out->at(i, j) = AUXpPoint(P + d * offsetNormal(i, j), w);
        }
    }
}

} // namespace ACIS
