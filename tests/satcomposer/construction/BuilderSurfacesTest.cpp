/*
 * Hands host surfaces to a builder helper and reads back the record that createACISSurface makes
 * from each: cylinders and cones, NURBS surfaces, and external surfaces wrapped round another
 * surface. Two lookups cast a record down to its definition and answer null for a record of
 * another kind. The records are read while the helper that made them is still in scope.
 */
#include "NurbsShapes.h"

#include "host/geometry/KaGeCone.h"
#include "host/geometry/KaGeExternalSurface.h"
#include "host/geometry/KaGePlane.h"
#include "host/geometry/KaGeRevolvedSurfaces.h"
#include "satcomposer/construction/AcisBrepBuilderHelper.h"
#include "satcomposer/core/File.h"
#include "satcomposer/surfaces/BS3_Surface.h"
#include "satcomposer/surfaces/ConeDef.h"
#include "satcomposer/surfaces/SCSurface_ExternalImpl.h"
#include "satcomposer/surfaces/SplineDef.h"
#include "satcomposer/surfaces/TorusDef.h"

#include <gtest/gtest.h>

namespace test {
namespace {

using ACIS::AcisBrepBuilderHelper;

const ACIS::ConeDef* coneOf(ACIS::Surface* record)
{
    auto* cone = ACIS::entity_cast<ACIS::Cone>(record);
    return cone ? cone->GetDef() : nullptr;
}

// The stored NURBS sits on the subtype of the spline's definition. Null means that the record is
// no spline, that its subtype is no Spl_sur, or that the subtype gave none.
const ACIS::BS3_Surface* storedOf(ACIS::Surface* record)
{
    auto* spline = ACIS::entity_cast<ACIS::Spline>(record);
    if (!spline)
        return nullptr;
    auto* subtype = dynamic_cast<const ACIS::Spl_sur*>(spline->GetDef()->subtype());
    return subtype ? subtype->GetNurbs() : nullptr;
}

template <class Host>
KaGeExternalBoundedSurface over(const Host& surface)
{
    auto* adapter = new ACIS::SCSurface_ExternalImpl;
    adapter->set(const_cast<Host*>(&surface), KaGe::kUnspecifiedKind, true);
    return KaGeExternalBoundedSurface(adapter, KaGe::kUnspecifiedKind, false);
}

const KaGeInterval kHeight(0, 1, 1e-12);

TEST(BuilderSurfaces, CylinderCosineFollowsTheNormal)
{
    AcisBrepBuilderHelper helper;
    // Starts as an error, so that the eOk expected below must have been written by the builder.
    KaResult result = eInvalidInput;
    KaGeCylinder cylinder(2, KaGePoint3d::kOrigin, KaGeVector3d(0, 0, 1), KaGeVector3d(1, 0, 0), kHeight);
    const ACIS::ConeDef* outward = coneOf(helper.createACISSurface(&cylinder, 0, result));
    EXPECT_EQ(result, eOk);
    cylinder.reverseNormal();
    const ACIS::ConeDef* inward = coneOf(helper.createACISSurface(&cylinder, 0, result));
    ASSERT_TRUE(outward && inward);
    EXPECT_EQ(outward->cosine(), 1);
    EXPECT_EQ(inward->cosine(), -1);
    EXPECT_EQ(inward->sine(), 0);
}

// A cone of half angle cosine 0.8 and sine 0.6, base radius 3 at the origin, apex at (0, 0, -4).
TEST(BuilderSurfaces, ConeAnglesKeepTheApex)
{
    // A circular cone expects positive values exactly when outer and reversed differ. In the
    // elliptical rows the two flags are equal: both set gives plus, both clear gives minus. Cosine
    // and sine change sign together because the apex lies radius * cosine / sine from the base: 3
    // * 0.8 / 0.6 = 4, and -0.8 / -0.6 gives the same 4, whereas one changed sign would put the
    // apex on the other side.
    struct Case {
        bool elliptical, reversed, outer;
        double cosine, sine;
    };
    const Case cases[] = {
        {false, true, true, -0.8, -0.6}, {false, false, false, -0.8, -0.6}, {false, false, true, 0.8, 0.6},
        {false, true, false, 0.8, 0.6},  {true, true, true, 0.8, 0.6},      {true, false, false, -0.8, -0.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.elliptical << c.reversed << c.outer);
        std::unique_ptr<KaGeConicalSurface> cone;
        if (c.elliptical)
            cone = std::make_unique<KaGeEllipCone>(0.8, 0.6, KaGePoint3d::kOrigin, 2, 3,
                                                   KaGeVector3d(0, 0, 1), KaGeVector3d(1, 0, 0), kHeight);
        else
            cone = std::make_unique<KaGeCone>(0.8, 0.6, KaGePoint3d::kOrigin, 3, KaGeVector3d(0, 0, 1),
                                              KaGeVector3d(1, 0, 0), kHeight);
        // isOuterNormal answers the flag unless the normal is reversed.
        cone->setIsOuterNormal(c.outer != c.reversed);
        if (c.reversed)
            cone->reverseNormal();
        ASSERT_EQ(cone->isOuterNormal(), c.outer);
        AcisBrepBuilderHelper helper;
        KaResult result = eInvalidInput;
        const ACIS::ConeDef* record = coneOf(helper.createACISSurface(cone.get(), 0, result));
        ASSERT_TRUE(record);
        EXPECT_DOUBLE_EQ(record->cosine(), c.cosine);
        EXPECT_DOUBLE_EQ(record->sine(), c.sine);
        // The elliptical cones are given the radii 2 and 3, so the larger one must be recorded as
        // the major radius.
        EXPECT_EQ(record->base().majorRadius(), 3);
    }
}

TEST(BuilderSurfaces, NurbsFormsAndPoles)
{
    using P = KaGeNurbSurface::Property;
    // kPoleAtMin with kPoleAtMax expects the same uSing of 1 as kPoleAtMin alone, while
    // kPoleAtBoth expects 3. The v form is 1 just for the pyramid, whose v properties are passed
    // on unchanged.
    struct Case {
        int propsU;
        bool pyramidal;
        std::int32_t uForm, vForm, uSing;
    };
    const Case cases[] = {
        {0, false, 0, 0, 0},
        {P::kPoleAtMin, true, 0, 1, 1},
        {P::kPoleAtMin | P::kPoleAtMax, true, 0, 1, 1},
        {P::kPoleAtMax, false, 0, 0, 2},
        {P::kPoleAtBoth | P::kPeriodic, false, 2, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.propsU);
        KaGeNurbSurface surface = c.pyramidal ? pyramid() : flatPatch();
        int du, dv, pu, pv, nu, nv;
        KaArray<KaGePoint3d> points;
        KaArray<double> weights;
        KaGeKnotVector ku, kv;
        surface.getDefinition(du, dv, pu, pv, nu, nv, points, weights, ku, kv);
        surface.set(du, dv, c.propsU, pv, nu, nv, points, weights, ku, kv);
        surface.reverseNormal();
        AcisBrepBuilderHelper helper;
        KaResult result = eInvalidInput;
        ACIS::Surface* record = helper.createACISSurface(&surface, 0, result);
        const ACIS::BS3_Surface* stored = storedOf(record);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->GetBsSurfaceUForm().value(), c.uForm);
        EXPECT_EQ(stored->GetBsSurfaceVForm().value(), c.vForm);
        EXPECT_EQ(stored->GetBsSurfaceUSing().value(), c.uSing);
        // The reversed host surface is stored as it now stands: its control point is found at the
        // same indices, and the record carries no reversed mark.
        EXPECT_TRUE(stored->controlPointAt(1, 1).isEqualTo(surface.controlPointAt(1, 1)));
        EXPECT_FALSE(ACIS::entity_cast<ACIS::Spline>(record)->GetDef()->GetReversed().value());
    }
}

TEST(BuilderSurfaces, ExternalSurfacesByTheirBase)
{
    const KaGeTorus torus(3, 1, KaGePoint3d(0, 0, 1), KaGeVector3d(0, 0, 2));
    const KaGeNurbSurface patch = flatPatch();
    const KaGeExternalBoundedSurface overTorus = over(torus);
    const KaGeExternalBoundedSurface overPatch = over(patch);
    const KaGeExternalBoundedSurface overExternal = over(overTorus);
    AcisBrepBuilderHelper helper;
    KaResult result = eInvalidInput;
    auto* record = ACIS::entity_cast<ACIS::Torus>(helper.createACISSurface(&overTorus, 0, result));
    ASSERT_TRUE(record);
    EXPECT_EQ(result, eOk);
    EXPECT_EQ(record->GetDef()->host().majorRadius(), 3);
    // The torus was given an axis of length 2; the record must hold the unit vector.
    EXPECT_TRUE(record->GetDef()->host().axisOfSymmetry().isEqualTo(KaGeVector3d(0, 0, 1)));
    EXPECT_TRUE(storedOf(helper.createACISSurface(&overPatch, 0, result)));
    EXPECT_EQ(result, eOk);

    // The result is eOk at this point, so eInvalidInput below must come from the refused call. The
    // size is taken first to show that the refusal adds no record.
    const std::size_t before = helper.getAcisFile()->size();
    EXPECT_EQ(helper.createACISSurface(&overExternal, 0, result), nullptr);
    EXPECT_EQ(result, eInvalidInput);
    EXPECT_EQ(helper.getAcisFile()->size(), before);
}

} // namespace
} // namespace test
