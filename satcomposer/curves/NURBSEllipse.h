#pragma once

#include "host/geometry/KaGeEllipArc3d.h"
#include "satcomposer/curves/NURBSCurve.h"

namespace ACIS {

/// An elliptical arc as an exact rational quadratic B-spline of one to four equal spans. Each span's
/// middle control point is where the tangents at its ends meet, weighted by the cosine of half the span.
class SCc_NURBSEllipse : public SCc_NURBSCurve {
public:
    /// The final knot range: the arc's angles, the caller's range, or [0, 1].
    enum SCKnotCreationDirective { kKnotsUnit = 0, kKnotsAngles = 1, kKnotsRange = 2 };

    static constexpr int kMaxSpans = 4;
    static constexpr int nEllipseCtlPts[kMaxSpans] = {3, 5, 7, 9};

    SCc_NURBSEllipse() = default;
    SCc_NURBSEllipse(const SCc_NURBSEllipse& other) = default;
    /// From startAngle to endAngle, the end taken whole turns on while it is not above the start. With
    /// `kKnotsRange` the knots run over [knotLow, knotHigh] when knotLow < knotHigh. minSpans is kept
    /// between 1 and 4. Angles that are not finite, and tangents that neither meet nor coincide, leave a
    /// curve without control points.
    SCc_NURBSEllipse(const KaGeEllipArc3d& arc, double startAngle, double endAngle,
                     SCKnotCreationDirective directive, double knotLow, double knotHigh, int minSpans);

    /// 1 up to a quarter turn, 2 up to a half, 3 up to three quarters, else 4.
    static int numberSpans(double sweep);

    double startAngle() const { return startAngle_; }
    double spanAngle() const { return spanAngle_; }
    int spanCount() const { return spans_; }

    /// Fixes the spans for the sweep to endAngle (wrapped in place); false when no sweep can be had.
    bool computeNPtsNKnotsNSpans(double& endAngle, int minSpans);
    void computeNPtsNKnotsNSpans(int spans);
    void createEllipseCtlPoints(const KaGeEllipArc3d& arc);
    /// The knots on [0, 1], each interior span boundary doubled.
    void createEllipseKnots();

private:
    double startAngle_ = 0.0;
    double spanAngle_ = 0.0;
    int spans_ = 0;
};

} // namespace ACIS
