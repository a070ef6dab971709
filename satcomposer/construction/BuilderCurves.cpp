// The builder's curve records.

#include "host/geometry/KaGeKnotVector.h"
#include "host/geometry/KaGeNurbCurve2d.h"
#include "host/geometry/KaGeNurbCurve3d.h"
#include "satcomposer/construction/AcisBrepBuilderHelper.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/Straight.h"
#include "satcomposer/curves/IntCurSubtypes.h"
#include "satcomposer/curves/Intcurve.h"
#include "satcomposer/surfaces/Surface.h"

namespace ACIS {

namespace {

// Turns a host curve, with up to two parameter curves and their surfaces, into a curve record in
// the builder's file. createACISCurve hands other curves to CreateCurveFromGeCurve and wraps a
// NURBS curve in an Intcurve, whose subtype depends on whether a first parameter curve came with
// it. For these, setBS3CurveProperties finds the closure code, and holdCurve stores the curve copy
// with the matching form.
constexpr double kKnotTolerance = 1e-9;

// The closure codes of a stored curve, and the forms they stand for.
enum ClosureCode : int { kOpenCode = 1, kClosedCode = 2, kPeriodicCode = 6 };
enum FormValue : std::int32_t { kOpenForm = 0, kClosedForm = 1, kPeriodicForm = 2 };

// Code 2 gives form 1 and code 6 gives form 2; other codes count as open.
Enum::Bs_Form formOf(int code)
{
    switch (code) {
    case kClosedCode: return Enum::Bs_Form(kClosedForm);
    case kPeriodicCode: return Enum::Bs_Form(kPeriodicForm);
    default: return Enum::Bs_Form(kOpenForm);
    }
}

// Null stands both for no curve and for a curve of another type, so a caller has to look at its
// own pointer to tell them apart.
const KaGeNurbCurve2d* asNurbs(const KaGeCurve2d* curve)
{
    return curve && curve->type() == KaGe::kNurbCurve2d ? static_cast<const KaGeNurbCurve2d*>(curve)
                                                        : nullptr;
}

// The subtype takes a copy of the curve with its closure as form.
void holdCurve(Int_cur& subtype, const KaGeNurbCurve3d& curve, int closure)
{
    auto* block = new BS3_Curve(curve);
    subtype.SetBS3_Curve(block, true);
    block->SetBsCurveForm(formOf(closure));
}

} // namespace

// Works the closure code out from a copy rebuilt from the curve's data, and changes neither
// argument. The curve must not be null.
int AcisBrepBuilderHelper::setBS3CurveProperties(const KaGeNurbCurve3d* curve, BS3_Curve*)
{
    int degree = 0;
    bool rational = false, periodic = false;
    KaGeKnotVector knots(kKnotTolerance);
    KaArray<KaGePoint3d> points;
    KaArray<double> weights;
    curve->getDefinitionData(degree, rational, periodic, knots, points, weights);
    const KaGeNurbCurve3d copy(degree, knots, points, weights, periodic);
    double period = 0;
    // Periodicity is asked first: a periodic curve is closed as well and would otherwise be
    // reported with code 2 instead of 6.
    if (copy.isPeriodic(period))
        return kPeriodicCode;
    return copy.isClosed(KaGeContext::gTol) ? kClosedCode : kOpenCode;
}

Curve* AcisBrepBuilderHelper::createACISCurve(const KaGeCurve3d* curve, const KaGeCurve2d* pcurve1,
                                              Surface* surface1, const KaGeCurve2d* pcurve2,
                                              Surface* surface2, double& fitTolerance, KaResult& result)
{
    result = eOk;
    if (!curve) {
        result = eInvalidInput;
        return nullptr;
    }
    const bool spline = curve->type() == KaGe::kNurbCurve3d;
    const KaGeNurbCurve2d* first = asNurbs(pcurve1);
    // A second curve of another type is an error only when surface2 is given; without that surface
    // it is ignored.
    const KaGeNurbCurve2d* second = asNurbs(pcurve2);
    // A spline's 2D curve that is no NURBS curve cannot be stored; it makes nothing rather than a broken
    // record. Other curves do not keep their 2D curves.
    if (spline && ((pcurve1 && !first) || (pcurve2 && surface2 && !second))) {
        result = eInvalidInput;
        return nullptr;
    }
    Curve* record = nullptr;
    if (!spline) {
        record = Curve::CreateCurveFromGeCurve(file_.get(), curve);
    } else {
        const auto& nurbs = static_cast<const KaGeNurbCurve3d&>(*curve);
        const int closure = setBS3CurveProperties(&nurbs, nullptr);
        // The first parameter curve alone decides the subtype. Without it the surfaces, the second
        // parameter curve and the fit tolerance are left out of the record.
        if (!first) {
            auto* subtype = new Exact_int_cur(file_.get());
            record = new Intcurve(file_.get(), subtype);
            holdCurve(*subtype, nurbs, closure);
        } else {
            auto* subtype = new Par_int_cur(file_.get());
            subtype->SetFitTolerance(fitTolerance);
            record = new Intcurve(file_.get(), subtype);
            holdCurve(*subtype, nurbs, closure);
            if (surface1)
                subtype->SetSurface1(surface1->GetDef(), false);
            subtype->SetSurfaceSelector(true);
            if (surface2)
                subtype->SetSurface2(surface2->GetDef(), false);
            subtype->firstPCurve().SetGeNurbCurve(first);
            if (surface2 && second)
                subtype->secondPCurve().SetGeNurbCurve(second);
        }
    }
    // Only the non-spline path can arrive here with null, since both spline branches set a new
    // Intcurve.
    if (!record)
        result = eInvalidInput;
    return record;
}

} // namespace ACIS
