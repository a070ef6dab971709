/*
 * Runs curves of the plane on a twin curve in space: points and matrices are lifted to z = 0 on
 * the way in, and results lose their z on the way out. Shape and interval live in the twin alone,
 * and parameters mean the same on both sides. Dropping z loses nothing only as long as the twin
 * stays in z = 0.
 */
#include "host/geometry/KaGeCurve2d.h"

namespace {

/// The map of space that acts on z = 0 as `matrix` acts on the plane.
KaGeMatrix3d liftMatrix(const KaGeMatrix2d& matrix)
{
    KaGeMatrix3d lifted;
    for (int row = 0; row < 2; ++row) {
        lifted(row, 0) = matrix(row, 0);
        lifted(row, 1) = matrix(row, 1);
        // The translation moves from column 2 to column 3, because column 2 of the space matrix
        // belongs to z: a shift by (5, 7) ends up in lifted(0, 3) and lifted(1, 3).
        lifted(row, 3) = matrix(row, 2);
    }
    return lifted;
}

} // namespace

KaGeCurve2d::~KaGeCurve2d() = default;

KaGeCurve2d& KaGeCurve2d::operator=(const KaGeCurve2d& other)
{
    // The copy is made before the old twin is released, so if copying throws, this curve is
    // unchanged.
    if (this != &other)
        twin_.reset(other.twin_->copy());
    return *this;
}

KaGeCurve2d& KaGeCurve2d::setInterval(const KaGeInterval& interval)
{
    twin_->setInterval(interval);
    return *this;
}

KaGeCurve2d& KaGeCurve2d::reverseParam()
{
    twin_->reverseParam();
    return *this;
}

KaGeCurve2d& KaGeCurve2d::transformBy(const KaGeMatrix2d& matrix)
{
    twin_->transformBy(liftMatrix(matrix));
    return *this;
}

KaGePoint2d KaGeCurve2d::evalPoint(double param) const
{
    return geFlatten(twin_->evalPoint(param));
}

KaGePoint2d KaGeCurve2d::evalPoint(double param, int count, KaArray<KaGeVector2d>& derivatives) const
{
    KaArray<KaGeVector3d> spatial;
    const KaGePoint3d point = twin_->evalPoint(param, count, spatial);
    std::vector<KaGeVector2d> flat;
    for (const KaGeVector3d& d : spatial)
        flat.push_back(geFlatten(d));
    derivatives = KaArray<KaGeVector2d>(std::move(flat));
    return geFlatten(point);
}

double KaGeCurve2d::paramOf(const KaGePoint2d& point, const KaGeTol& tol) const
{
    // Distances within z = 0 equal those in the plane, so the nearest point and the tolerance
    // carry over as they are.
    return twin_->paramOf(geLift(point), tol);
}

KaGePoint2d KaGeCurve2d::closestPointTo(const KaGePoint2d& point, const KaGeTol& tol) const
{
    return evalPoint(paramOf(point, tol));
}

bool KaGeCurve2d::isOn(const KaGePoint2d& point, const KaGeTol& tol) const
{
    return twin_->isOn(geLift(point), tol);
}

bool KaGeCurve2d::hasStartPoint(KaGePoint2d& point) const
{
    // `point` is written only when there is a start.
    KaGePoint3d p;
    if (!twin_->hasStartPoint(p))
        return false;
    point = geFlatten(p);
    return true;
}

bool KaGeCurve2d::hasEndPoint(KaGePoint2d& point) const
{
    KaGePoint3d p;
    if (!twin_->hasEndPoint(p))
        return false;
    point = geFlatten(p);
    return true;
}

void KaGeCurve2d::getSamplePoints(double from, double to, double approxEps, KaArray<KaGePoint2d>& points,
                                  KaArray<double>* params) const
{
    KaArray<KaGePoint3d> spatial;
    twin_->getSamplePoints(from, to, approxEps, spatial, params);
    std::vector<KaGePoint2d> flat;
    for (const KaGePoint3d& p : spatial)
        flat.push_back(geFlatten(p));
    points = KaArray<KaGePoint2d>(std::move(flat));
}

double KaGeCurve2d::length(double from, double to, double tolerance) const
{
    return twin_->length(from, to, tolerance);
}

void KaGeCurve2d::getSplitCurves(double param, KaGeCurve2d*& first, KaGeCurve2d*& second) const
{
    KaGeCurve3d *a = nullptr, *b = nullptr;
    twin_->getSplitCurves(param, a, b);
    // Both halves are owned at once, so neither leaks if wrapping throws. The first wrapped curve
    // stays in `head` until the second exists, and only then goes to the caller.
    std::unique_ptr<KaGeCurve3d> ownA(a), ownB(b);
    std::unique_ptr<KaGeCurve2d> head(ownA ? wrap(std::move(ownA)) : nullptr);
    second = ownB ? wrap(std::move(ownB)) : nullptr;
    first = head.release();
}

void KaGeCurve2d::getGeomExtents(KaGeExtents2d& extents) const
{
    KaGeExtents3d box;
    twin_->getGeomExtents(box);
    // A box without valid extents has no corners to add.
    if (box.isValidExtents())
        extents.addPoint(geFlatten(box.minPoint())).addPoint(geFlatten(box.maxPoint()));
}
