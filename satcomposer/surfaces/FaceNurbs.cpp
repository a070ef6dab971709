// The NURBS data that a face over a spline surface gives the host.

#include "satcomposer/core/Topology.h"
#include "satcomposer/surfaces/SplineDef.h"

namespace ACIS {

namespace {

constexpr int kFilled = 0;
// Also the answer of getNurbSurfaceData to a type number it does not know.
constexpr int kNoNurbs = 5;
constexpr int kRationalFlag = 0x8;

/// The values that `getNurbSurfaceData` gives, by their numbers.
enum NurbSurfaceDataType : int {
    kControlPointsU = 0,
    kControlPointsV = 1,
    kKnotsU = 2,
    kKnotsV = 3,
    kDegreeU = 4,
    kDegreeV = 5,
    kClosedU = 6,
    kClosedV = 7,
    kRational = 8,
};

/// The host definition of a surface, read once.
struct NurbsData {
    int degreeU = 0, degreeV = 0, propsU = 0, propsV = 0, countU = 0, countV = 0;
    KaArray<KaGePoint3d> points;
    KaArray<double> weights;
    KaGeKnotVector knotsU, knotsV;

    // Reads the whole definition, arrays included, so the getters that need a single value ask the
    // surface directly instead.
    explicit NurbsData(const KaGeNurbSurface& surface)
    {
        surface.getDefinition(degreeU, degreeV, propsU, propsV, countU, countV, points, weights, knotsU,
                              knotsV);
    }
    // The flag must be set in both directions; one alone does not count as rational.
    bool rational() const { return (propsU & kRationalFlag) && (propsV & kRationalFlag); }
};

// Null for a face without geometry, since the cast of null is null, and for one whose definition
// is not a spline. The pointer is borrowed and must not be deleted.
const KaGeNurbSurface* nurbsOf(const Face& face)
{
    const auto* spline = dynamic_cast<const SplineDef*>(face.GetGeometry());
    return spline ? spline->GetGeNurbs() : nullptr;
}

} // namespace

int Face::get(int& degreeU, int& degreeV, bool& rational, int& countU, int& countV,
              KaArray<KaGePoint3d>& points, KaArray<double>& weights, KaGeKnotVector& knotsU,
              KaGeKnotVector& knotsV) const
{
    const KaGeNurbSurface* surface = nurbsOf(*this);
    // On failure the caller's arguments keep the values they had, here and in the other getters.
    if (!surface)
        return kNoNurbs;
    const NurbsData data(*surface);
    degreeU = data.degreeU, degreeV = data.degreeV, rational = data.rational();
    countU = data.countU, countV = data.countV;
    points = data.points, weights = data.weights, knotsU = data.knotsU, knotsV = data.knotsV;
    return kFilled;
}

int Face::getNurbControlPointsAndWeights(int& countU, int& countV, KaArray<KaGePoint3d>& points,
                                         KaArray<double>& weights) const
{
    const KaGeNurbSurface* surface = nurbsOf(*this);
    if (!surface)
        return kNoNurbs;
    const NurbsData data(*surface);
    countU = data.countU, countV = data.countV, points = data.points, weights = data.weights;
    return kFilled;
}

int Face::getNurbKnots(KaGeKnotVector& knots, bool inU) const
{
    const KaGeNurbSurface* surface = nurbsOf(*this);
    if (!surface)
        return kNoNurbs;
    // The one flag picks the direction: true for u, false for v.
    knots = inU ? surface->uKnots() : surface->vKnots();
    return kFilled;
}

int Face::getNurbSurfacePeriod(bool& periodic, double& period, bool inU) const
{
    const KaGeNurbSurface* surface = nurbsOf(*this);
    if (!surface)
        return kNoNurbs;
    periodic = inU ? surface->isPeriodicInU() : surface->isPeriodicInV();
    KaGeInterval u, v;
    // The envelope gives both ranges at once; only the one asked for is used.
    surface->getEnvelope(u, v);
    const KaGeInterval& range = inU ? u : v;
    // The period is the width of the range, so a periodic direction over 0 to 4 gives 4. A
    // direction that is not periodic, or has no bounds, gives 0, so the period must be read
    // together with the flag.
    period = periodic && range.isBounded() ? range.upperBound() - range.lowerBound() : 0.0;
    return kFilled;
}

int Face::getNurbSurfaceData(int type, int& value) const
{
    const KaGeNurbSurface* surface = nurbsOf(*this);
    if (!surface)
        return kNoNurbs;
    switch (type) {
    case kControlPointsU: value = surface->numControlPointsInU(); break;
    case kControlPointsV: value = surface->numControlPointsInV(); break;
    // This is the length of the knot vector, not the number of control points.
    case kKnotsU: value = surface->uKnots().length(); break;
    case kKnotsV: value = surface->vKnots().length(); break;
    case kDegreeU: value = surface->degreeInU(); break;
    case kDegreeV: value = surface->degreeInV(); break;
    case kClosedU: value = surface->isClosedInU() ? 1 : 0; break;
    case kClosedV: value = surface->isClosedInV() ? 1 : 0; break;
    // The rational flag sits in the property bits, which only the full definition gives, so this
    // case alone reads everything.
    case kRational: value = NurbsData(*surface).rational() ? 1 : 0; break;
    // Value stays untouched for an unknown type.
    default: return kNoNurbs;
    }
    return kFilled;
}

} // namespace ACIS
