/*
 * Exercises the adapter that presents a host surface through the external surface interface: what
 * it answers itself and what it passes on, who owns the surface after copying and assigning, and
 * how it refuses a source of another class. Planes serve as the wrapped surfaces, and the flipping
 * of a normal shows whether two objects share one surface. The steps of the copying test form a
 * chain, each relying on the state left by the one before.
 */
#include "host/geometry/KaGePlane.h"
#include "satcomposer/surfaces/SCSurface_ExternalImpl.h"

#include <gtest/gtest.h>

namespace test {
namespace {

// The shape questions are answered from the wrapped plane although the kind is passed as
// unspecified, while isKindOf speaks for the adapter itself and so denies being a plane.
TEST(SurfaceAdapter, ReportsItselfAndForwardsTheRest)
{
    KaGePlane plane(KaGePoint3d(0, 0, 1), KaGeVector3d(0, 0, 1));
    ACIS::SCSurface_ExternalImpl adapter;
    EXPECT_FALSE(adapter.isDefined());
    adapter.set(&plane, KaGe::kUnspecifiedKind, false);
    EXPECT_TRUE(adapter.isPlane());
    EXPECT_FALSE(adapter.isSphere());
    EXPECT_TRUE(adapter.isKindOf(KaGe::kExternalSurface));
    EXPECT_FALSE(adapter.isKindOf(KaGe::kPlane));
    KaGePoint3d result;
    EXPECT_FALSE(adapter.project({1, 2, 3}, result, KaGeContext::gTol));
    // The plane is z = 1 and the point has z = 5, which leaves 4.
    EXPECT_EQ(adapter.distanceTo({1, 2, 5}, KaGeContext::gTol), 4);
    KaGePoint2d uv;
    EXPECT_TRUE(adapter.isOn({3, 4, 1}, uv, KaGeContext::gTol));
    // Going back through the parameters just found keeps the check independent of how the plane
    // lays out its u and v axes.
    EXPECT_TRUE(adapter.evalPoint(uv).isEqualTo({3, 4, 1}));
}

// A copy of a borrowing adapter refers to the same plane, and a copy of an owning one has a
// surface of its own.
TEST(SurfaceAdapter, CopiesOwnWhatTheOriginalOwns)
{
    KaGePlane plane;
    ACIS::SCSurface_ExternalImpl borrowing;
    borrowing.set(&plane, KaGe::kUnspecifiedKind, false);
    std::unique_ptr<ACIS::SCSurface_ExternalImpl> borrowed(borrowing.copy());
    EXPECT_FALSE(borrowed->isOwnerOfSurface());
    // From here on the plane is reversed, which is the starting state for the owning adapter
    // below.
    plane.reverseNormal();
    EXPECT_TRUE(borrowed->isNormalReversed()); // the same plane

    ACIS::SCSurface_ExternalImpl owning;
    owning.set(&plane, KaGe::kUnspecifiedKind, true);
    std::unique_ptr<ACIS::SCSurface_ExternalImpl> owned(owning.copy());
    EXPECT_TRUE(owned->isOwnerOfSurface());
    owned->reverseNormal();
    EXPECT_TRUE(owning.isNormalReversed()); // its own copy, not the one of `owning`
    // Still true from the earlier reversal; had the last one reached this plane too, it would be
    // false again.
    EXPECT_TRUE(plane.isNormalReversed());

    // Taking over a surface again frees the copy it owned; assigning from itself keeps it.
    owning = borrowing;
    // Ownership follows the source of the assignment, and that one only borrows.
    EXPECT_FALSE(owning.isOwnerOfSurface());
    owned->setToOwnSurface();
    *owned = *owned;
    EXPECT_TRUE(owned->isDefined());
    KaGeSurface* native = nullptr;
    ASSERT_TRUE(owned->isNativeSurface(native));
    // The surface handed out is the caller's to free, so a smart pointer takes it at once. It
    // reports its real type, unlike the adapter around it.
    EXPECT_EQ(std::unique_ptr<KaGeSurface>(native)->type(), KaGe::kPlane);
}

TEST(SurfaceAdapter, AssigningAnotherKindIsNotImplemented)
{
    // A minimal second implementation of the interface. Its answers do not matter to the test,
    // only that its class differs from the adapter's; every pure function must be overridden for
    // it to be created.
    struct Foreign final : KaIGeExternalSurface {
        KaGe::ExternalEntityKind externalSurfaceKind() const override { return KaGe::kUnspecifiedKind; }
        bool isPlane() const override { return false; }
        bool isSphere() const override { return false; }
        bool isCylinder() const override { return false; }
        bool isCone() const override { return false; }
        bool isEllipCylinder() const override { return false; }
        bool isEllipCone() const override { return false; }
        bool isTorus() const override { return false; }
        bool isOwnerOfSurface() const override { return false; }
        bool getEnvelope(KaGeInterval&, KaGeInterval&) const override { return false; }
        bool isClosedInU(const KaGeTol&) const override { return false; }
        bool isClosedInV(const KaGeTol&) const override { return false; }
        KaGePoint3d evalPoint(const KaGePoint2d&) const override { return {}; }
        KaGePoint3d evalPoint(const KaGePoint2d&, int, KaArray<KaGeVector3d>&) const override { return {}; }
        KaGePoint3d evalPoint(const KaGePoint2d&, int, KaArray<KaGeVector3d>&, KaGeVector3d&) const override
        {
            return {};
        }
        KaGePoint2d paramOf(const KaGePoint3d&, const KaGeTol&) const override { return {}; }
        bool isNormalReversed() const override { return false; }
        bool isOn(const KaGePoint3d&, KaGePoint2d&, const KaGeTol&) const override { return false; }
        KaGePoint3d closestPointTo(const KaGePoint3d&, const KaGeTol&) const override { return {}; }
        double distanceTo(const KaGePoint3d&, const KaGeTol&) const override { return 0; }
        void reverseNormal() override {}
        void getClosestPointTo(const KaGePoint3d&, KaGePointOnSurface&, const KaGeTol&) const override {}
        KaGe::EntityId type() const override { return KaGe::kExternalSurface; }
        bool isKindOf(KaGe::EntityId) const override { return false; }
        bool isNurbSurface() const override { return false; }
        bool isDefined() const override { return false; }
        bool isNativeSurface(KaGeSurface*&) const override { return false; }
        KaIGeExternalSurface& operator=(const KaIGeExternalSurface&) override { return *this; }
        void set(void*, KaGe::ExternalEntityKind, bool) override {}
        void setToOwnSurface() override {}
        KaIGeExternalSurface* copy() const override { return new Foreign; }
    };
    ACIS::SCSurface_ExternalImpl adapter;
    const Foreign foreign;
    try {
        // The cast names the interface as the source type, so that the adapter has to find out the
        // actual class at run time.
        adapter = static_cast<const KaIGeExternalSurface&>(foreign);
        // Reached only when the assignment returns without throwing.
        FAIL();
    } catch (const KaError_GeNotImplemted& error) {
        // The text searched for holds a literal "%s", so the description must contain the message
        // pattern unfilled.
        EXPECT_NE(error.description().find(KaString(L"%s method operator= for Ge type")), KaString::npos);
    }
}

} // namespace
} // namespace test
