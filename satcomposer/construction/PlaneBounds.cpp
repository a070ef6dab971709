/*
 * Grows a caller's parameter rectangle on a plane until it holds the sample points of a curve.
 */
#include "satcomposer/construction/PlaneBounds.h"

#include "host/geometry/KaGeCurve3d.h"
#include "host/geometry/KaGeInterval.h"
#include "host/geometry/KaGePlane.h"
#include "host/root/KaArray.h"

#include <algorithm>

namespace ACIS {

void widenByCurve(const KaGePlane& plane, const KaGeCurve3d& curve, const KaGeInterval& range, double (&u)[2],
                  double (&v)[2])
{
    // The ranges only grow, so the caller must set them beforehand: u from 0 to 1 with a sample at
    // 1.5 becomes 0 to 1.5.
    KaArray<KaGePoint3d> samples;
    curve.getSamplePoints(range.lowerBound(), range.upperBound(), 0.0, samples);
    for (const KaGePoint3d& sample : samples) {
        const KaGePoint2d uv = plane.paramOf(sample, KaGeContext::gTol);
        u[0] = std::min(u[0], uv.x);
        u[1] = std::max(u[1], uv.x);
        v[0] = std::min(v[0], uv.y);
        v[1] = std::max(v[1], uv.y);
    }
}

} // namespace ACIS
