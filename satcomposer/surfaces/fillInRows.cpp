/*
 * Fills the control point rows between two computed cross sections of a swept surface. The end
 * rows are loaded first; then each is carried along the spine's control polygon towards the other,
 * once forward and once backward, from mitre plane to mitre plane. Finally the two results are
 * blended into the net. The calls must come in that order, because each step reads the row buffers
 * left by the one before, and the net's inner rows are written in the last step alone.
 */
#include "satcomposer/surfaces/fillInRows.h"

#include "satcomposer/curves/AUXpPoint.h"
#include "satcomposer/curves/BSplineBasisFcns.h"
#include "satcomposer/curves/NURBSCurve.h"

#include <cmath>

namespace ACIS {

namespace {

constexpr int kQuadraticOrder = 3;

KaGePoint3d controlPoint(const SCc_NURBSCurve& spine, int i)
{
    KaGePoint3d point;
    spine.getControlPoint(i, point);
    return point;
}

/// The point moved along `direction` onto the plane through `origin` with `normal`; unmoved when the
/// direction runs within the plane.
KaGePoint3d projectAlong(const KaGePoint3d& point, const KaGeVector3d& direction, const KaGePoint3d& origin,
                         const KaGeVector3d& normal)
{
    // The share of the direction that runs across the plane. Near zero, the division below would
    // throw the point far away, so it stays put.
    const double across = direction.dotProduct(normal);
    if (std::abs(across) <= KaGeContext::gTol.equalVector())
        return point;
    return point + direction * ((origin - point).dotProduct(normal) / across);
}

} // namespace

// The spine and net pointers are kept, not copied, so both must stay valid while this object is
// used; results go straight into the given net.
fillInRows::fillInRows(const SCc_NURBSCurve* spine, AUXpPoint* net, int rowLength, int rowsPerSpan)
    : spine_(spine), net_(net), rowLength_(rowLength), rowsPerSpan_(rowsPerSpan)
{
    new2DArray(forward_, rowsPerSpan, rowLength);
    new2DArray(backward_, rowsPerSpan, rowLength);
    forwardWeights_.resize(static_cast<std::size_t>(rowLength));
    backwardWeights_.resize(static_cast<std::size_t>(rowLength));
}

void fillInRows::new2DArray(Rows& rows, int nRows, int nCols)
{
    // The rows share their storage until each is first written.
    rows = Rows(static_cast<std::size_t>(nRows), KaArray<KaGePoint3d>(static_cast<std::size_t>(nCols)));
}

// Rows a and b are the two ends of the span. The net is flat, so with 5 points in a row, row 2,
// column 3 is entry 13.
void fillInRows::fillComputedRows(int a, int b)
{
    const std::size_t last = static_cast<std::size_t>(rowsPerSpan_ - 1);
    for (int j = 0; j < rowLength_; ++j) {
        const std::size_t at = static_cast<std::size_t>(j);
        const AUXpPoint& first = net_[a * rowLength_ + j];
        const AUXpPoint& end = net_[b * rowLength_ + j];
        forward_[0][at] = first.GetPoint();
        forwardWeights_[at] = first.weight();
        backward_[last][at] = end.GetPoint();
        backwardWeights_[at] = end.weight();
    }
}

// The index names the control point after the first inner one in the direction of travel. In a
// span of 4 rows over points 0 to 3, forward starts at 2 and fills rows 1 and 2; backward starts
// at 1 and fills rows 2 and 1. On false the buffers may be partly filled, but the net is
// untouched.
bool fillInRows::projectPoints(bool forward, int index)
{
    const int step = forward ? 1 : -1;
    KaGePoint3d p = controlPoint(*spine_, index - 2 * step);
    KaGePoint3d q = controlPoint(*spine_, index - step);
    for (int k = 0; k <= rowsPerSpan_ - kQuadraticOrder; ++k) {
        const KaGePoint3d prev = p, cur = q, next = controlPoint(*spine_, index);
        index += step;
        p = cur;
        q = next;
        KaGeVector3d toPrev = prev - cur, toNext = next - cur;
        // Coincident control points give no direction to normalise or to project along.
        if (toPrev.isZeroLength() || toNext.isZeroLength())
            return false;
        toPrev.normalize();
        toNext.normalize();
        // Used as it stands when the legs are in line: the unit vectors cancel, and the plane is
        // simply square to the leg.
        KaGeVector3d normal = toPrev;
        const KaGeVector3d bisector = toPrev + toNext;
        if (!bisector.isZeroLength()) {
            const KaGeVector3d side = toNext.crossProduct(toPrev);
            // A polygon that doubles back on itself has no mitre plane.
            if (side.isZeroLength())
                return false;
            // The mitre plane holds the bisector and the normal of the legs' plane. For a leg
            // along +x that turns to +y at the origin it is x + y = 0, so the point (-1, 0.5, 0)
            // slides along x to (-0.5, 0.5, 0).
            normal = side.normal().crossProduct(bisector.normal());
        }
        const KaGeVector3d direction = (cur - prev).normal();
        Rows& rows = forward ? forward_ : backward_;
        const std::size_t source = static_cast<std::size_t>(forward ? k : rowsPerSpan_ - 1 - k);
        const std::size_t target = forward ? source + 1 : source - 1;
        for (std::size_t j = 0; j < static_cast<std::size_t>(rowLength_); ++j)
            rows[target][j] = projectAlong(rows[source][j], direction, cur, normal);
    }
    return true;
}

void fillInRows::blendProjectedPoints(int firstRow, int knotIndex)
{
    double factor = 1.0;
    if (rowsPerSpan_ == kQuadraticOrder) {
        KaGeVector3d start[2], end[2];
        const SCc_BSplineBasisFcns& basis = *spine_->basis();
        spine_->getDerivativesAt(basis.getKnot(knotIndex), 1, start);
        spine_->getDerivativesAt(basis.getKnot(knotIndex + basis.getMultiplicity(knotIndex)), 1, end);
        // The middle weight of a rational quadratic arc is the cosine of half its turn: a right
        // angle gives cos 45°, about 0.707. Longer spans keep the factor 1.
        factor = std::cos(0.5 * start[1].angleTo(end[1]));
    }
    AUXpPoint* entry = net_ + firstRow * rowLength_;
    // The end rows are skipped. With 4 rows t is 1/3 and then 2/3, so each inner row leans towards
    // the sweep that started nearer to it, and the first row must be the one just after row a.
    for (int i = 1; i <= rowsPerSpan_ - 2; ++i) {
        const double t = static_cast<double>(i) / (rowsPerSpan_ - 1);
        for (std::size_t j = 0; j < static_cast<std::size_t>(rowLength_); ++j) {
            const KaGePoint3d& a = forward_[static_cast<std::size_t>(i)][j];
            const KaGePoint3d& b = backward_[static_cast<std::size_t>(i)][j];
            const KaGePoint3d point = a + (b - a) * t;
            const double weight = ((1 - t) * forwardWeights_[j] + t * backwardWeights_[j]) * factor;
            *entry++ = AUXpPoint(point, weight);
        }
    }
}

} // namespace ACIS
