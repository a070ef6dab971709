#pragma once

#include "host/geometry/KaGePoint2d.h"
#include "host/geometry/KaGePoint3d.h"

namespace ACIS {

class SurfaceDef;

/// A surface evaluation vector: a surface, a parameter pair and the values evaluated there, kept until the
/// parameter moves. The caller fills `surface` and `parameter` and keeps `evaluatedOrder` below any order
/// it will ask for (-1 makes everything stale). Not thread-safe; the surface is not owned.
struct SVEC {
    KaGePoint3d point;
    KaGePoint2d parameter;
    KaGeVector3d Su, Sv, Suu, Suv, Svv;
    int evaluatedOrder = -1;
    int secondCount = -1;
    KaGeVector3d normal;
    const SurfaceDef* surface = nullptr;

    /// Evaluates the point, the derivatives up to min(order, 2) and the normal unless they are valid
    /// already; the order now valid, or -1 when the surface gives nothing to evaluate.
    int prepare_data(int order, int unused = 0);
    /// The normal and its u and v derivatives; -1 where Su x Sv vanishes or nothing can be evaluated,
    /// else 1.
    int normals(KaGeVector3d& N, KaGeVector3d* dN, int = 0, int* = nullptr, int = 0);
    /// The unit u direction T, the unit N x T, and their derivatives; false where either is undefined.
    bool UV_vecs(KaGeVector3d& T, KaGeVector3d& Tu, KaGeVector3d& Tv, KaGeVector3d& B, KaGeVector3d& Bu,
                 KaGeVector3d& Bv);
    /// Moves the parameter to the foot of Q by at most five Newton steps, handing over to
    /// `svec_robust_relax` when they fail; with `robust` it goes there at once. True when Q lies on the
    /// normal line through the point reached.
    bool relax(const KaGePoint3d& Q, bool robust);
    /// Marks every evaluated value stale.
    void invalidate();
};

/// The damped inversion in the frame of `UV_vecs`, at most 100 steps; true when the residual reached is
/// below 1e-12.
bool svec_robust_relax(SVEC& S, const KaGePoint3d& Q);

} // namespace ACIS
