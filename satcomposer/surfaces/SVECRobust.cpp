// The damped inversion of an evaluation vector, with the rules for a Jacobian that loses a row.

#include "host/geometry/KaGeSurface.h"
#include "satcomposer/surfaces/SVEC.h"
#include "satcomposer/surfaces/SVECSteps.h"
#include "satcomposer/surfaces/SurfaceDef.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace ACIS {

namespace svec {

namespace {

// A host that reports a negative length counts the interval as this long.
constexpr double kUnboundedLength = 1000;

// A negative length let through would make the step limits negative, and `std::clamp` in `Stepper`
// needs a lower bound no greater than its upper one.
double lengthOf(const KaGeInterval& range)
{
    const double length = range.length();
    return length < 0 ? kUnboundedLength : length;
}

} // namespace

// `limits` is written only on success. With a share of 0.1, an interval of length 2 allows steps
// of 0.2, and one reported with a negative length allows 100.
bool limitsOf(const SVEC& vector, double share, Limits& limits)
{
    if (!vector.surface)
        return false;
    const std::unique_ptr<KaGeSurface> host(vector.surface->GetSurface());
    if (!host)
        return false;
    KaGeInterval u, v;
    host->getEnvelope(u, v);
    limits.lu = lengthOf(u);
    limits.lv = lengthOf(v);
    limits.maxU = share * limits.lu;
    limits.maxV = share * limits.lv;
    return true;
}

} // namespace svec

namespace {

using namespace svec;

constexpr double kRobustStepShare = 0.1;
constexpr int kRobustSteps = 100;
// Compared with a sum of two squared offsets along unit vectors, so 1e-12 means a tangential
// offset of 1e-6.
constexpr double kRobustConverged = 1e-12;
constexpr double kLeastDamping = 0.1;

/// The residuals (a, b) at the current point, their Jacobian and the Newton numerators.
struct Step {
    double a, b, A, Bq, C, D, det, nu, nv;
};

/// The mean of two estimates, or the first where they cancel.
double meanOf(double first, double second)
{
    // Estimates of 2 and -2 give 2; their mean of 0 would leave the parameter where it is.
    return first == -second ? first : (first + second) / 2;
}

double ratio(double numerator, double divisor)
{
    return divisor == 0.0 ? 0.0 : numerator / divisor;
}

// Keeps references only, so the step and the limits must outlive it.
class Stepper {
public:
    Stepper(const Step& s, const Limits& limits) : s_(s), limits_(limits) {}

    /// The step (du, dv) where the Newton step is too long or undefined; false when there is none.
    bool degenerate(double& du, double& dv) const
    {
        // A row below `kZero` says nothing about the direction, so the step comes from the other
        // row and its residual. If both rows vanish, the second one is used.
        const bool firstRow = !isNonZero(s_.A) && !isNonZero(s_.Bq);
        const bool secondRow = !isNonZero(s_.C) && !isNonZero(s_.D);
        if (firstRow || secondRow) {
            const double across = firstRow ? s_.C : s_.A, along = firstRow ? s_.D : s_.Bq;
            const double residual = firstRow ? s_.b : s_.a;
            if (across == 0.0 && along == 0.0)
                return general(du, dv);
            // Each component is the step that would clear the remaining residual alone; a zero
            // coefficient gives 0.
            du = ratio(-residual, across);
            dv = ratio(-residual, along);
            if (std::abs(du) > limits_.maxU || std::abs(dv) > limits_.maxV)
                return general(du, dv);
            return true;
        }
        // With C and A both negligible, u has no influence and only v moves. With A significant,
        // `uOnly` passes on to `general`, because D is significant here.
        if (!isNonZero(s_.C) && isNonZero(s_.D)) {
            if (isNonZero(s_.A))
                return uOnly(du, dv);
            dv = meanOf(ratio(-s_.a, s_.Bq), ratio(-s_.b, s_.D));
            dv = s_.Bq == 0.0 && s_.D == 0.0 ? signOf(dv) * limits_.maxV
                                             : std::clamp(dv, -limits_.maxV, limits_.maxV);
            du = 0;
            return true;
        }
        return uOnly(du, dv);
    }

    /// The Newton direction shortened until its larger component, relative to its limit, reaches it.
    bool general(double& du, double& dv) const
    {
        if (s_.nu == 0.0 && s_.nv == 0.0)
            return false;
        // Compares |nu| / maxU with |nv| / maxV without dividing. With both limits 0.1, nu = 4 and
        // nv = 1, s is 0.025 and the step has the lengths 0.1 and 0.025.
        const double s = limits_.maxV * std::abs(s_.nu) > limits_.maxU * std::abs(s_.nv)
                             ? std::abs(limits_.maxU / s_.nu)
                             : std::abs(limits_.maxV / s_.nv);
        // The sign of the determinant keeps the step pointing the way nu / det and nv / det would;
        // a zero determinant counts as positive.
        const double k = signOf(s_.det) * s;
        du = s_.nu * k;
        dv = s_.nv * k;
        return true;
    }

private:
    bool uOnly(double& du, double& dv) const
    {
        if (isNonZero(s_.Bq) || isNonZero(s_.D))
            return general(du, dv);
        du = meanOf(ratio(-s_.a, s_.A), ratio(-s_.b, s_.C));
        du = s_.A == 0.0 && s_.C == 0.0 ? signOf(du) * limits_.maxU
                                        : std::clamp(du, -limits_.maxU, limits_.maxU);
        dv = 0;
        return true;
    }

    const Step& s_;
    const Limits& limits_;
};

} // namespace

bool svec_robust_relax(SVEC& S, const KaGePoint3d& Q)
{
    Limits limits;
    if (!limitsOf(S, kRobustStepShare, limits))
        return false;
    constexpr double kInfinite = std::numeric_limits<double>::infinity();
    double prevErr = kInfinite, err = kInfinite, du = kInfinite, dv = kInfinite;
    KaGePoint2d base = S.parameter;
    for (int k = 0; k < kRobustSteps; ++k) {
        KaGeVector3d T, Tu, Tv, B, Bu, Bv;
        if (!S.UV_vecs(T, Tu, Tv, B, Bu, Bv))
            return false;
        const KaGeVector3d d = Q - S.point;
        Step s{d.dotProduct(T), d.dotProduct(B), 0, 0, 0, 0, 0, 0, 0};
        err = s.a * s.a + s.b * s.b;
        // Tested before the step tests, so a point that is already a foot leaves the parameter
        // untouched.
        if (err < kConverged)
            break;
        if (k > 0) {
            // The step has become negligible against the intervals, below 1e-7 for a length of
            // 1000. If the last trial was worse than `base`, the parameter goes back there.
            if (!isNonZeroRel(du, limits.lu) && !isNonZeroRel(dv, limits.lv)) {
                if (err > prevErr) {
                    S.parameter = base;
                    S.invalidate();
                }
                break;
            }
            if (err > prevErr) {
                // Damp the last step in place of a new one.
                const double r = std::max(prevErr / (prevErr + err), kLeastDamping);
                // `base` and `prevErr` stay as they are, so each retry starts from the last
                // accepted point. Errors of 1 before and 3 now scale the step by 0.25.
                du *= r;
                dv *= r;
                S.parameter = base + KaGeVector2d(du, dv);
                S.invalidate();
                continue;
            }
        }
        base = S.parameter;
        // The derivatives of a = d·T and b = d·B; the second terms arise because d = Q - point
        // moves against Su and Sv.
        s.A = d.dotProduct(Tu) - T.dotProduct(S.Su);
        s.Bq = d.dotProduct(Tv) - T.dotProduct(S.Sv);
        s.C = d.dotProduct(Bu) - B.dotProduct(S.Su);
        s.D = d.dotProduct(Bv) - B.dotProduct(S.Sv);
        s.det = s.A * s.D - s.Bq * s.C;
        s.nu = s.Bq * s.b - s.D * s.a;
        s.nv = s.C * s.a - s.A * s.b;
        // Multiplied out, this asks whether the Newton step is within both limits. A zero
        // determinant fails it, so the divisions below never meet one.
        if (limits.maxU * std::abs(s.det) > std::abs(s.nu) &&
            limits.maxV * std::abs(s.det) > std::abs(s.nv)) {
            du = s.nu / s.det;
            dv = s.nv / s.det;
        } else if (!Stepper(s, limits).degenerate(du, dv)) {
            break;
        }
        // The parameter and the stale mark go together: without `invalidate`, `UV_vecs` would work
        // from values of the previous point.
        S.parameter = base + KaGeVector2d(du, dv);
        S.invalidate();
        prevErr = err;
    }
    return err < kRobustConverged;
}

} // namespace ACIS
