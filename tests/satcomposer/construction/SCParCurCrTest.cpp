/*
 * Checks a creator that makes a curve lying on a surface together with its parameter-space
 * description. The surface definition is handed over at construction, the host curve supplies the
 * geometry in space, and the parameter curve is reached through parameterSubtype. Loop and edge
 * come last, built on the creator's record.
 */
#include "BodyChecks.h"
#include "NurbsShapes.h"

#include "satcomposer/construction/SCParCurCr.h"
#include "satcomposer/curves/IntCurSubtypes.h"
#include "satcomposer/curves/Intcurve.h"
#include "satcomposer/surfaces/PlaneDef.h"

namespace test {
namespace {

using ACIS::File;

TEST(SCParCurCr, MakesAParameterLineOnTheSurface)
{
    File file;
    auto* plane = new ACIS::Plane(&file, KaGePoint3d::kOrigin, KaGeVector3d(0, 0, 1));
    auto* creator = new ACIS::SCParCurCr(&file, plane->GetDef()); // the subtype owns it
    creator->hostCurve() = segment(KaGePoint3d(0, 0, 0), KaGePoint3d(3, 0, 0));
    ACIS::Par_int_cur* line = creator->parameterSubtype();
    EXPECT_EQ(creator->record()->GetDef()->GetSubType(), line);
    // This creator's subtype is reached through parameterSubtype; the general accessor stays null.
    EXPECT_EQ(creator->subtype(), nullptr);
    EXPECT_TRUE(line->surfaceSelector());
    const ACIS::BS2_Curve *pc1 = nullptr, *pc2 = nullptr;
    const ACIS::SurfaceDef *s1 = nullptr, *s2 = nullptr;
    // Fills all four outputs, of which only the first surface matters here: it must be the plane's
    // own definition and not a copy.
    line->GetPSpaceCurves(pc1, s1, pc2, s2);
    EXPECT_EQ(s1, plane->GetDef());

    creator->SetUVPointCount(5);
    creator->SetUVPoint(0, KaGePoint2d(1, 1));
    EXPECT_STREQ(line->firstPCurve().GetType().c_str(), "nubs");
    EXPECT_EQ(line->firstPCurve().GetBsCurveForm().value(), 1);
    // Announcing five points and setting one settles the type and form, but the node count still
    // reads 0 at this stage.
    EXPECT_EQ(line->firstPCurve().GetNumOfNodes(), 0);

    const ACIS::Coedge* coedge = creator->CreateLoop()->GetStart();
    EXPECT_EQ(coedge->GetEdge()->GetCurve(), creator->record());
    // The end vertex comes from the segment in space, not from the parameter point set above.
    EXPECT_TRUE(coedge->GetEdge()->GetEnd()->Get3dPoint().isEqualTo(KaGePoint3d(3, 0, 0)));
}

TEST(SCParCurCr, WithoutASurfaceKeepsTheDefaultOne)
{
    File file;
    auto* creator = new ACIS::SCParCurCr(&file, nullptr);
    // Serves as the yardstick: the creator without a surface must agree with a plainly made
    // subtype on whether there is one, whichever way that is.
    auto* fresh = new ACIS::Par_int_cur(&file); // the File owns it
    const ACIS::BS2_Curve *pc1 = nullptr, *pc2 = nullptr;
    const ACIS::SurfaceDef *made = nullptr, *kept = nullptr, *s2 = nullptr;
    creator->parameterSubtype()->GetPSpaceCurves(pc1, made, pc2, s2);
    fresh->GetPSpaceCurves(pc1, kept, pc2, s2);
    // Compares presence only, since two separately made defaults need not be the same object.
    EXPECT_EQ(made == nullptr, kept == nullptr);
    EXPECT_TRUE(creator->parameterSubtype()->surfaceSelector());
}

} // namespace
} // namespace test
