// The surface swept by a subtype's cross sections along a spine: sections at the spine's breakpoints,
// and rows between them carried through the mitre planes of the spine's control polygon.

#include "satcomposer/curves/AUXpPoint.h"
#include "satcomposer/curves/BSplineBasisFcns.h"
#include "satcomposer/curves/NURBSCurve.h"
#include "satcomposer/curves/NURBSSurface.h"
#include "satcomposer/surfaces/Spl_sur.h"
#include "satcomposer/surfaces/fillInRows.h"

#include <memory>

namespace ACIS {

namespace {

constexpr int kLeastOrder = 2;

using Curve = std::unique_ptr<SCc_NURBSCurve>;

/// Whether both end knots have the full multiplicity of the order, which the rows' count assumes.
bool clamped(const SCc_NURBSCurve& spine)
{
    const SCc_BSplineBasisFcns* basis = spine.basis();
    const int order = spine.getOrder(), knots = spine.getNumberKnots();
    return basis && knots >= 2 * order && spine.getNumberCtlPoints() == knots - order &&
           basis->getMultiplicity(0) == order && basis->getMultiplicity(knots - order) == order;
}

/// The spine with every interior knot's multiplicity raised to a multiple of its degree.
Curve withBreakpointKnots(const SCc_NURBSCurve& spine)
{
    auto copy = std::make_unique<SCc_NURBSCurve>(spine);
    const int order = copy->getOrder(), degree = order - 1;
    for (int i = order; i < copy->getNumberKnots() - order;) {
        int multiplicity = copy->basis()->getMultiplicity(i);
        const double u = copy->basis()->getKnot(i);
        while (multiplicity % degree != 0) {
            copy = std::make_unique<SCc_NURBSCurve>(*copy, u, i + multiplicity - 1);
            ++multiplicity;
        }
        i += multiplicity;
    }
    return copy;
}

/// Copies the section's points into net row `row`; false when it does not match the first section.
bool placeSection(const SCc_NURBSCurve& section, int count, const KaArray<double>& knots,
                  KaArray<AUXpPoint>& net, int row)
{
    if (section.getNumberCtlPoints() != count || section.getNumberKnots() != static_cast<int>(knots.size()))
        return false;
    const AUXpPoint* points = section.getControlPoints();
    for (int i = 0; i < count; ++i)
        net[static_cast<std::size_t>(row) * static_cast<std::size_t>(count) + static_cast<std::size_t>(i)] =
            points[i];
    return true;
}

} // namespace

SCc_NURBSSurface* Spl_sur::MakeNURBSSurface(const SCc_NURBSCurve* spine) const
{
    if (!spine || spine->getOrder() < kLeastOrder || !clamped(*spine))
        return nullptr;
    const Curve copy = withBreakpointKnots(*spine);
    const int order = copy->getOrder(), degree = order - 1;
    const int knotCount = copy->getNumberKnots(), rows = copy->getNumberCtlPoints();
    const double* spineKnots = copy->getKnots();

    Curve section(MakeCrossSection(spine, spineKnots[0]));
    if (!section || section->getNumberCtlPoints() < 1)
        return nullptr;
    const int count = section->getNumberCtlPoints();
    const KaArray<double> knots(section->getKnots(), section->getKnots() + section->getNumberKnots());
    KaArray<AUXpPoint> net(static_cast<std::size_t>(count) * static_cast<std::size_t>(rows));
    for (int k = 0, row = 0; (row + 1) * count <= static_cast<int>(net.size());) {
        if (!placeSection(*section, count, knots, net, row))
            return nullptr;
        row += degree;
        if (k >= knotCount - order)
            break;
        k = k == 0 ? copy->basis()->getMultiplicity(0) : k + degree;
        section.reset(MakeCrossSection(spine, spineKnots[k]));
        if (!section)
            return nullptr;
    }

    if (order > kLeastOrder) {
        fillInRows filler(copy.get(), net.data(), count, order);
        for (int row = 1, span = 0, kk = 0; row < rows; row += degree) {
            filler.fillComputedRows(row - 1, row - 1 + degree);
            if (!filler.projectPoints(true, degree * span + 2))
                return nullptr;
            ++span;
            if (!filler.projectPoints(false, degree * span - 2))
                return nullptr;
            filler.blendProjectedPoints(row, kk);
            kk += copy->basis()->getMultiplicity(kk);
        }
    }
    return new SCc_NURBSSurface(net.data(), count, rows, knots.data(), static_cast<int>(knots.size()),
                                spineKnots, knotCount);
}

} // namespace ACIS
