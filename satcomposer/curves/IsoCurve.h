#pragma once

#include "host/geometry/KaGeNurbCurve2d.h"
#include "host/geometry/KaGeNurbCurve3d.h"
#include "host/geometry/KaGeNurbSurface.h"

namespace ACIS {

/// The fixed parameter of an iso-line parameter-space curve: u (the curve varies in v) or v.
inline constexpr int kIsoU = 0;
inline constexpr int kIsoV = 1;

/// Makes `result` the surface's iso-line that the parameter-space curve runs along, over the curve's
/// range in the varying parameter and in its direction. `SCException` 7 when the host cannot cut it.
void isoCurveForPCurve(const KaGeNurbCurve2d* pcurve, const KaGeNurbSurface& surface, KaGeNurbCurve3d& result,
                       int direction);
/// A closed curve of period T over [s, e] made to cover [s - T, e + T].
void extendClosedNurbCurve(KaGeNurbCurve3d& curve);

} // namespace ACIS
