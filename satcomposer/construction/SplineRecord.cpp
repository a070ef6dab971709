/*
 * Turns a host NURBS surface into a spline record that carries its own copy of the surface data.
 * storedCopy moves the definition into a new block and then marks closure and poles on it.
 * makeExactSplineRecord hands that block to an exact subtype and wraps the subtype in the record.
 */
#include "satcomposer/construction/SplineRecord.h"

#include "host/geometry/KaGeNurbSurface.h"
#include "satcomposer/surfaces/BS3_Surface.h"
#include "satcomposer/surfaces/Exact_spl_sur.h"
#include "satcomposer/surfaces/SplineDef.h"

#include <memory>

namespace ACIS {

namespace {

constexpr double kKnotTolerance = 1e-9;
constexpr double kIntervalTolerance = 1e-12;

// These numbers must match the name tables of Bs_Form and Bs_Sing, where 1 is "closed" and "low";
// a changed number would select another word.
enum FormValue : std::int32_t { kClosedForm = 1, kPeriodicForm = 2 };
enum SingValue : std::int32_t { kNoSing = 0, kLowSing = 1, kHighSing = 2, kBothSing = 3 };

// Periodic outranks closed, so a surface that is both gets 2. One that is neither keeps the form
// passed as `open`.
Enum::Bs_Form formOf(bool closed, bool periodic, const Enum::Bs_Form& open)
{
    if (periodic)
        return Enum::Bs_Form(kPeriodicForm);
    return closed ? Enum::Bs_Form(kClosedForm) : open;
}

// The low pole is tested first, so a word with several pole bits counts as low.
Enum::Bs_Sing singularityOf(int flags)
{
    if (flags & KaGeNurbSurface::kPoleAtMin)
        return Enum::Bs_Sing(kLowSing);
    if (flags & KaGeNurbSurface::kPoleAtMax)
        return Enum::Bs_Sing(kHighSing);
    if (flags & KaGeNurbSurface::kPoleAtBoth)
        return Enum::Bs_Sing(kBothSing);
    return Enum::Bs_Sing(kNoSing);
}

std::unique_ptr<BS3_Surface> storedCopy(const KaGeNurbSurface& surface)
{
    int degreeU = 0, degreeV = 0, propsU = 0, propsV = 0, numU = 0, numV = 0;
    KaArray<KaGePoint3d> points;
    KaArray<double> weights;
    KaGeKnotVector knotsU(kKnotTolerance), knotsV(kKnotTolerance);
    surface.getDefinition(degreeU, degreeV, propsU, propsV, numU, numV, points, weights, knotsU, knotsV);
    auto block = std::make_unique<BS3_Surface>();
    block->set(degreeU, degreeV, propsU, propsV, numU, numV, points, weights, knotsU, knotsV,
               KaGeContext::gTol);
    // The fallback form is read from the block itself, so this has to follow set, and a surface
    // neither closed nor periodic keeps what the block then holds.
    block->SetBsSurfaceUForm(
        formOf(surface.isClosedInU(KaGeContext::gTol), surface.isPeriodicInU(), block->GetBsSurfaceUForm()));
    block->SetBsSurfaceVForm(
        formOf(surface.isClosedInV(KaGeContext::gTol), surface.isPeriodicInV(), block->GetBsSurfaceVForm()));
    block->SetBsSurfaceUSing(singularityOf(surface.singularityInU()));
    block->SetBsSurfaceVSing(singularityOf(surface.singularityInV()));
    return block;
}

} // namespace

Spline* makeExactSplineRecord(File* file, const KaGeNurbSurface& surface, const BS3_Surface** stored)
{
    auto block = storedCopy(surface);
    // Taken before release below, after which block.get() would be null.
    if (stored)
        *stored = block.get();
    // The bounds are passed in descending order, 1 then 0, and serve both u and v; the surface's
    // own parameter range is not consulted.
    const AUXInterval range(1.0, 0.0, kIntervalTolerance);
    auto* subtype = new Exact_spl_sur(file, range, range);
    // Ownership leaves the unique_ptr only here, so an exception while the subtype is being
    // constructed still frees the block.
    subtype->SetBS3_Surface(block.release(), true);
    return new Spline(file, subtype, false);
}

} // namespace ACIS
