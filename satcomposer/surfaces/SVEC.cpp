/*
 * Evaluates a surface at one parameter pair and keeps the point, normal and derivatives for reuse.
 * `prepare_data` fills this cache on demand; `normals` and `UV_vecs` derive direction vectors and
 * their rates of change from it. `relax` moves the parameter until the given point lies on the
 * surface normal there, and hands hard cases to svec_robust_relax. Whoever changes the parameter
 * must call `invalidate`, or the old values are taken as current.
 */
#include "satcomposer/surfaces/SVEC.h"

#include "host/geometry/KaGeNurbSurface.h"
#include "satcomposer/surfaces/SVECSteps.h"
#include "satcomposer/surfaces/SplineDef.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace ACIS {

namespace {

constexpr int kHighestOrder = 2;
constexpr double kDegenerateNormal = 1e-16;
constexpr double kOnNormalLine = 1e-10;
constexpr double kRelaxStepShare = 0.2;
constexpr int kRelaxSteps = 5;

} // namespace

void SVEC::invalidate()
{
    // -1 marks the cache as empty. The point and derivatives keep their old values and must not be
    // read until `prepare_data` succeeds.
    evaluatedOrder = -1;
    secondCount = -1;
    normal = KaGeVector3d(0, 0, 0);
}

// Returns the order now valid, or -1 without a usable surface. Requests are capped at second
// order, so asking for 5 yields 2, and callers compare the result with the order they need.
int SVEC::prepare_data(int order, int)
{
    // An order below zero asks for nothing: whatever is valid stands.
    const int wanted = std::min(order, kHighestOrder);
    if (evaluatedOrder >= wanted)
        return evaluatedOrder;
    if (!surface)
        return -1;
    // A spline's NURBS form stays with its subtype; any other host surface is made for this call.
    std::unique_ptr<KaGeSurface> made;
    // `made` owns a temporary surface and has to live until evalPoint is done; a spline's form is
    // just borrowed.
    const KaGeSurface* host = nullptr;
    if (const auto* spline = dynamic_cast<const SplineDef*>(surface))
        host = spline->GetGeNurbs();
    else
        host = (made = std::unique_ptr<KaGeSurface>(surface->GetSurface())).get();
    if (!host)
        return -1;
    KaArray<KaGeVector3d> derivatives;
    // First derivatives are requested even for order 0, though the cache then still counts as
    // order 0.
    point = host->evalPoint(parameter, std::max(wanted, 1), derivatives, normal);
    KaGeVector3d* slots[] = {&Su, &Sv, &Suu, &Suv, &Svv};
    for (std::size_t i = 0; i < derivatives.size() && i < std::size(slots); ++i)
        *slots[i] = derivatives[i];
    evaluatedOrder = wanted;
    return evaluatedOrder;
}

// Gives the unit normal and its u and v derivatives, so `dN` needs room for two vectors. Returns
// 1, or -1 on failure; at a degenerate point `N` has been written but `dN` has not.
int SVEC::normals(KaGeVector3d& N, KaGeVector3d* dN, int, int*, int)
{
    if (prepare_data(kHighestOrder) < kHighestOrder)
        return -1;
    N = normal;
    const double L = Su.crossProduct(Sv).length();
    if (L < kDegenerateNormal)
        return -1;
    // The product rule applied to Su x Sv. Removing the part along N and dividing by the length L
    // then gives the derivative of the normalized vector. On a plane with constant Su and Sv, both
    // results are zero.
    const KaGeVector3d wu = Su.crossProduct(Suv) + Suu.crossProduct(Sv);
    const KaGeVector3d wv = Su.crossProduct(Svv) + Suv.crossProduct(Sv);
    dN[0] = (wu - N.dotProduct(wu) * N) / L;
    dN[1] = (wv - N.dotProduct(wv) * N) / L;
    return 1;
}

// Builds the unit tangent T along u and B = N x T, with their u and v derivatives. On a false
// return some outputs may already have been written.
bool SVEC::UV_vecs(KaGeVector3d& T, KaGeVector3d& Tu, KaGeVector3d& Tv, KaGeVector3d& B, KaGeVector3d& Bu,
                   KaGeVector3d& Bv)
{
    if (prepare_data(kHighestOrder) < kHighestOrder)
        return false;
    const double L = Su.length();
    T = Su / L;
    Tu = (Suu - T.dotProduct(Suu) * T) / L;
    Tv = (Suv - T.dotProduct(Suv) * T) / L;
    KaGeVector3d N, dN[2];
    if (normals(N, dN) < 1)
        return false;
    const KaGeVector3d C = N.crossProduct(T);
    if (!svec::isNonZero(C.length()))
        return false;
    B = C / C.length();
    // The product rule on N x T, which combines the turning of the tangent with that of the
    // normal.
    Bu = N.crossProduct(Tu) + dN[0].crossProduct(T);
    Bv = N.crossProduct(Tv) + dN[1].crossProduct(T);
    return true;
}

// Newton's method for the parameter whose normal line passes through Q, starting from the current
// one. A failed evaluation, growing error or too many steps sends the search to the robust
// version.
bool SVEC::relax(const KaGePoint3d& Q, bool robust)
{
    svec::Limits limits;
    if (robust || !svec::limitsOf(*this, kRelaxStepShare, limits))
        return svec_robust_relax(*this, Q);
    constexpr double kInfinite = std::numeric_limits<double>::infinity();
    double prevErr = kInfinite, err = kInfinite, du = kInfinite, dv = kInfinite;
    for (int i = 0;; ++i) {
        if (prepare_data(kHighestOrder) < kHighestOrder || normal.isZeroLength())
            return svec_robust_relax(*this, Q);
        const KaGeVector3d d = Q - point;
        // Both products vanish when Q - point is perpendicular to the surface, so the sum of their
        // squares measures the remaining error.
        const double a = d.dotProduct(Su), b = d.dotProduct(Sv);
        err = a * a + b * b;
        if (err < svec::kConverged)
            break;
        // The first pass has no step to judge. Later, steps negligible in both directions end the
        // loop before the error is compared.
        if (i >= 1) {
            if (!svec::isNonZeroRel(du, limits.lu) && !svec::isNonZeroRel(dv, limits.lv))
                break;
            if (i == kRelaxSteps || err > prevErr)
                return svec_robust_relax(*this, Q);
        }
        // The derivatives of a and b by u and v. On a plane with unit Su and Sv at right angles, a
        // = 3 and b = 4 give j11 = j22 = -1, j12 = 0 and det = 1, so the step is (3, 4) and lands
        // at once.
        const double j11 = d.dotProduct(Suu) - Su.dotProduct(Su);
        const double j12 = d.dotProduct(Suv) - Su.dotProduct(Sv);
        const double j22 = d.dotProduct(Svv) - Sv.dotProduct(Sv);
        const double det = j11 * j22 - j12 * j12;
        const double nu = b * j12 - a * j22, nv = a * j12 - b * j11;
        // Multiplied out instead of divided, so a zero determinant falls to the other branch and
        // no division by zero occurs.
        if (limits.maxU * std::abs(det) > std::abs(nu) && limits.maxV * std::abs(det) > std::abs(nv)) {
            du = nu / det;
            dv = nv / det;
        } else {
            // Keeps the Newton direction but shortens the step to the limit of the tighter
            // direction, so neither limit is exceeded. With both limits 1, det = 1 and (nu, nv) =
            // (30, 40), n is 50 and the step (0.6, 0.8).
            const double s =
                std::abs(nv) * limits.maxU < limits.maxV * std::abs(nu) ? limits.maxU : limits.maxV;
            const double n = std::hypot(nu, nv);
            if (n == 0)
                break;
            const double k = svec::signOf(det) * s / n;
            du = nu * k;
            dv = nv * k;
        }
        parameter += KaGeVector2d(du, dv);
        invalidate();
        prevErr = err;
    }
    // The loop can end on a tiny step that made the error worse; that step is taken back.
    if (err > prevErr) {
        parameter += KaGeVector2d(-du, -dv);
        invalidate();
    }
    // With a unit normal the cross product's length is the distance of Q from the normal line. The
    // negated comparison also sends NaN to the robust search.
    if (prepare_data(kHighestOrder) < kHighestOrder ||
        !(normal.crossProduct(Q - point).length() < kOnNormalLine))
        return svec_robust_relax(*this, Q);
    return true;
}

} // namespace ACIS
