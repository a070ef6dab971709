#pragma once

#include "host/root/KaArray.h"
#include "isffbridge/isff/RecHeader.h"

// B-spline curves and surfaces. Each is placed into its owner as soon as it exists, before anything
// of the design is read; an owner that takes no components throws `KaError_NotThatKindOfClass`.
// Knots pass as the design stores them.
namespace Dgn7to8 {

KaSmartPtr<KaDgElement> ConvertBSpline2D(I_dgRecHeader* record, KaSmartPtr<KaDgElement> owner);
KaSmartPtr<KaDgElement> ConvertBSpline3D(I_dgRecHeader* record, KaSmartPtr<KaDgElement> owner);
KaSmartPtr<KaDgElement> ConvertBSplineSurface(I_dgRecHeader* record, KaSmartPtr<KaDgElement> owner);

/// Drops the leading knots of at most 1e-10 and the trailing ones of at least 0.9999999999.
void remove0_1(KaArray<double>& knots);
/// Trims both arrays as `remove0_1` does; each flag says whether the trimmed length is a + c (U) or
/// b + d (V). An empty array stays as it is, with its flag false.
void correctUVKnots(KaArray<double>& uKnots, KaArray<double>& vKnots, unsigned a, unsigned b, unsigned c,
                    unsigned d, bool& uFlag, bool& vFlag);

} // namespace Dgn7to8
