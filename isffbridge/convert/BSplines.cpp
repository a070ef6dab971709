/*
 * Builds B-spline curves and surfaces from stored records, and trims knot arrays. Each conversion
 * creates the element, places it into its owner, gathers knots, poles and weights into arrays, and
 * hands these over in a single call. Curves in two and three dimensions share one template, which
 * takes the element class and the point conversion as parameters. A surface has its shape set
 * first, then its boundaries, display flags and span counts. The knot functions at the end work on
 * bare arrays, apart from the conversions.
 */
#include "isffbridge/convert/BSplines.h"

#include "host/design/KaDgBSpline.h"
#include "isffbridge/convert/Complexity.h"
#include "isffbridge/convert/Dispatch.h"
#include "isffbridge/convert/Values.h"
#include "isffbridge/isff/BSplineCurve.h"
#include "isffbridge/isff/BSplineSurface.h"

#include <vector>

namespace Dgn7to8 {

namespace {

constexpr double kKnotTolerance = 1e-9;
constexpr double kFirstKnot = 1e-10, kLastKnot = 0.9999999999;
// The low five bits hold the order in u and the next five the order in v: 0x83 gives 3 in u and 4
// in v.
constexpr unsigned kOrderMask = 0x1F, kOrderVShift = 5;
constexpr unsigned kSurfaceDisplay = 1 << 10, kNetDisplay = 1 << 11, kRational = 1 << 12;
constexpr unsigned kClosedU = 1 << 13, kClosedV = 1 << 14;

template <class Curve, auto ConvertPoint>
KaSmartPtr<KaDgElement> curve(I_dgRecHeader* record, const KaSmartPtr<KaDgElement>& owner)
{
    auto element = newElement<Curve>();
    const auto& stored = entityOf<I_dgBSplineCurve>(record);
    placeInto(owner.get(), element.get());
    KaGeKnotVector knots(kKnotTolerance);
    // The cast takes the count modulo 65536, so one that arrives as -25536 is read as 40000.
    for (int i = 0; i < static_cast<std::uint16_t>(stored.GetKnotsCount()); ++i)
        knots.insert(stored.GetKnotAt(i));
    const int poleCount = static_cast<std::uint16_t>(stored.GetPolesCount());
    std::vector<decltype(ConvertPoint(HN_VERTEX()))> poles;
    poles.reserve(static_cast<std::size_t>(poleCount));
    for (int i = 0; i < poleCount; ++i)
        poles.push_back(ConvertPoint(stored.GetPoleAt(i)));
    // Weights count only when there is one for each pole. With 6 poles and 5 weights the curve
    // becomes non-rational and the weight array stays empty.
    const bool rational = static_cast<std::uint16_t>(stored.GetWeightsCount()) == poleCount;
    KaArray<double> weights;
    for (int i = 0; rational && i < poleCount; ++i)
        weights.push_back(stored.GetWeightAt(i));
    element->setCurveDisplayFlag(stored.IsCurveDisplay());
    element->setPolygonDisplayFlag(stored.IsPolyDisplay());
    element->setNurbsData(static_cast<unsigned>(stored.GetOrder()), rational, stored.IsClosed(),
                          KaArray(std::move(poles)), knots, weights);
    return element;
}

// The member pointer selects the u or v knots, so both directions share this loop.
KaGeKnotVector knotsOf(unsigned short count, double (I_dgBSplineSurface::*knot)(unsigned short) const,
                       const I_dgBSplineSurface& surface)
{
    KaGeKnotVector knots(kKnotTolerance);
    for (unsigned short i = 0; i < count; ++i)
        knots.insert((surface.*knot)(i));
    return knots;
}

void addBoundaries(KaDgBSplineSurface& element, const I_dgBSplineSurface& surface)
{
    for (unsigned short k = 0; k < surface.GetBoundariesCount(); ++k) {
        KaArray<KaGePoint2d> boundary;
        for (unsigned short m = 0; m < surface.GetBoundaryVerticesCount(k); ++m) {
            double u = 0, v = 0;
            surface.GetBoundaryVertex(k, m, u, v);
            boundary.push_back(KaGePoint2d(u, v));
        }
        element.addBoundary(boundary);
    }
}

// Looks only at the two ends: 0, 0, 0.5, 1, 1 leaves 0.5. Values inside stay whatever they are, so
// the knots are expected in ascending order.
void trim(KaArray<double>& knots)
{
    std::vector<double> values(knots.begin(), knots.end());
    std::size_t first = 0, last = values.size();
    // The bound on first and last keeps an array of zeros from being overrun; it comes out empty.
    while (first < last && values[first] <= kFirstKnot)
        ++first;
    while (first < last && values[last - 1] >= kLastKnot)
        --last;
    knots = KaArray<double>(values.begin() + static_cast<std::ptrdiff_t>(first),
                            values.begin() + static_cast<std::ptrdiff_t>(last));
}

} // namespace

KaSmartPtr<KaDgElement> ConvertBSpline2D(I_dgRecHeader* record, KaSmartPtr<KaDgElement> owner)
{
    return curve<KaDgBSplineCurve2d, ConvertPoint2D>(record, owner);
}

KaSmartPtr<KaDgElement> ConvertBSpline3D(I_dgRecHeader* record, KaSmartPtr<KaDgElement> owner)
{
    return curve<KaDgBSplineCurve3d, ConvertPoint3D>(record, owner);
}

KaSmartPtr<KaDgElement> ConvertBSplineSurface(I_dgRecHeader* record, KaSmartPtr<KaDgElement> owner)
{
    auto element = newElement<KaDgBSplineSurface>();
    const auto& stored = entityOf<I_dgBSplineSurface>(record);
    placeInto(owner.get(), element.get());
    const unsigned flags = stored.GetFlags();
    unsigned short nu = 0, nv = 0;
    stored.GetPolesWeightsArrayExt_UV(nu, nv);
    KaArray<KaGePoint3d> poles;
    // u runs fastest: pole (i, j) lands at j * nu + i, so with nu = 4 pole (1, 2) is entry 9. The
    // weights below must keep the same order to match their poles.
    for (unsigned short j = 0; j < nv; ++j)
        for (unsigned short i = 0; i < nu; ++i)
            poles.push_back(ConvertPoint3D(stored.GetPoleAt_UV(i, j)));
    KaArray<double> weights;
    // The flag stands in the loop condition, so a surface that is not rational passes an empty
    // weight array.
    for (unsigned short j = 0; (flags & kRational) && j < nv; ++j)
        for (unsigned short i = 0; i < nu; ++i)
            weights.push_back(stored.GetWeightAt_UV(i, j));
    unsigned short ku = 0, kv = 0;
    stored.GetKnotsCount_UV(ku, kv);
    element->set(static_cast<unsigned char>(flags & kOrderMask),
                 static_cast<unsigned char>(flags >> kOrderVShift & kOrderMask), (flags & kRational) != 0,
                 (flags & kClosedU) != 0, (flags & kClosedV) != 0, nu, nv, poles, weights,
                 knotsOf(ku, &I_dgBSplineSurface::GetUKnotAt, stored),
                 knotsOf(kv, &I_dgBSplineSurface::GetVKnotAt, stored));
    addBoundaries(*element, stored);
    element->setSurfaceDisplayFlag((flags & kSurfaceDisplay) != 0);
    element->setControlNetDisplayFlag((flags & kNetDisplay) != 0);
    element->setNumberOfSpansInU(stored.GetRules_U());
    element->setNumberOfSpansInV(stored.GetRules_V());
    return element;
}

void remove0_1(KaArray<double>& knots)
{
    trim(knots);
}

// a and c belong to u, b and d to v. Each flag tells whether the pair's sum equals the number of
// knots left after trimming: 0, 0, 0.5, 1, 1 leaves one knot, so a + c must be 1.
void correctUVKnots(KaArray<double>& uKnots, KaArray<double>& vKnots, unsigned a, unsigned b, unsigned c,
                    unsigned d, bool& uFlag, bool& vFlag)
{
    uFlag = vFlag = false;
    // An array that arrives empty keeps its flag false, even for a sum of 0; one that trimming
    // empties gets true for that sum.
    if (!uKnots.empty()) {
        remove0_1(uKnots);
        uFlag = a + c == uKnots.size();
    }
    if (!vKnots.empty()) {
        remove0_1(vKnots);
        vFlag = b + d == vKnots.size();
    }
}

} // namespace Dgn7to8
