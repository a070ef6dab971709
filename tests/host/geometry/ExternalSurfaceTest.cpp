/*
 * Wraps a surface implementation in the two external surface classes and checks that calls reach
 * it, that ownership is respected and that moves are applied. SphereImpl answers by forwarding to
 * a sphere it holds by value, so the plain sphere gives the expected results. Its counter of live
 * objects shows whether a wrapper copied an implementation or took it over. wrapperOf lets the
 * tests of moves run on both wrapper classes through their common base.
 */
#include "host/geometry/KaGeExternalSurface.h"
#include "host/geometry/KaGeRevolvedSurfaces.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

/// The smallest external implementation: a sphere of the library, which it owns, with a count of the
/// live copies so that ownership shows.
class SphereImpl : public KaIGeExternalSurface {
public:
    // Shared by all SphereImpl objects: constructors raise it and the destructor lowers it. It
    // must be back at zero when wrappers and implementations are gone; a leak leaves it above.
    static inline int live = 0;

    explicit SphereImpl(const KaGeSphere& sphere) : sphere_(sphere) { ++live; }
    // Written out because the implicit copy constructor would not count the new object, and its
    // destructor would then drive the count below zero.
    SphereImpl(const SphereImpl& other) : KaIGeExternalSurface(), sphere_(other.sphere_) { ++live; }
    ~SphereImpl() override { --live; }

    KaGe::ExternalEntityKind externalSurfaceKind() const override { return KaGe::kUnspecifiedKind; }
    bool isPlane() const override { return false; }
    bool isSphere() const override { return true; }
    bool isCylinder() const override { return false; }
    bool isCone() const override { return false; }
    bool isEllipCylinder() const override { return false; }
    bool isEllipCone() const override { return false; }
    bool isTorus() const override { return false; }
    bool isOwnerOfSurface() const override { return true; }
    bool getEnvelope(KaGeInterval& u, KaGeInterval& v) const override
    {
        sphere_.getEnvelope(u, v);
        return true;
    }
    bool isClosedInU(const KaGeTol& tol) const override { return sphere_.isClosedInU(tol); }
    bool isClosedInV(const KaGeTol& tol) const override { return sphere_.isClosedInV(tol); }
    KaGePoint3d evalPoint(const KaGePoint2d& p) const override { return sphere_.evalPoint(p); }
    KaGePoint3d evalPoint(const KaGePoint2d& p, int order, KaArray<KaGeVector3d>& d) const override
    {
        return sphere_.evalPoint(p, order, d);
    }
    KaGePoint3d evalPoint(const KaGePoint2d& p, int order, KaArray<KaGeVector3d>& d,
                          KaGeVector3d& n) const override
    {
        return sphere_.evalPoint(p, order, d, n);
    }
    KaGePoint2d paramOf(const KaGePoint3d& p, const KaGeTol& tol) const override
    {
        return sphere_.paramOf(p, tol);
    }
    bool isNormalReversed() const override { return sphere_.isNormalReversed(); }
    bool isOn(const KaGePoint3d& p, KaGePoint2d& uv, const KaGeTol& tol) const override
    {
        // The parameters are written whether or not the point lies on the sphere, so a caller must
        // go by the returned flag.
        uv = sphere_.paramOf(p, tol);
        return sphere_.isOn(p, tol);
    }
    KaGePoint3d closestPointTo(const KaGePoint3d& p, const KaGeTol& tol) const override
    {
        return sphere_.closestPointTo(p, tol);
    }
    double distanceTo(const KaGePoint3d& p, const KaGeTol& tol) const override
    {
        return closestPointTo(p, tol).distanceTo(p);
    }
    void reverseNormal() override { sphere_.reverseNormal(); }
    void getClosestPointTo(const KaGePoint3d& p, KaGePointOnSurface& result,
                           const KaGeTol& tol) const override
    {
        const KaGePoint2d uv = paramOf(p, tol);
        result = KaGePointOnSurface(&sphere_, uv, sphere_.evalPoint(uv));
    }
    KaGe::EntityId type() const override { return KaGe::kExternalSurface; }
    bool isKindOf(KaGe::EntityId id) const override { return id == type(); }
    bool isNurbSurface() const override { return false; }
    bool isDefined() const override { return true; }
    bool isNativeSurface(KaGeSurface*& surface) const override
    {
        // Hands out a new sphere, which the caller has to delete; changing it leaves this
        // implementation as it was.
        surface = sphere_.copy();
        return true;
    }
    KaIGeExternalSurface& operator=(const KaIGeExternalSurface&) override
    {
        geReportNotImplemented("operator=", type());
        return *this;
    }
    void set(void* surface, KaGe::ExternalEntityKind, bool) override
    {
        // The untyped pointer must address a KaGeSphere, as the kind is not checked. The sphere is
        // assigned by value, so the argument stays with the caller.
        sphere_ = *static_cast<KaGeSphere*>(surface);
    }
    // Nothing to do: the sphere is a member and already belongs to this object.
    void setToOwnSurface() override {}
    // The copy constructor counts the new object, which is how a copy made by a wrapper becomes
    // visible in `live`.
    KaIGeExternalSurface* copy() const override { return new SphereImpl(*this); }

private:
    KaGeSphere sphere_;
};

TEST(ExternalSurface, ForwardsToItsImplementationAndOwnsWhatItIsGiven)
{
    const KaGeSphere sphere(2, {0, 0, 1});
    {
        SphereImpl borrowed(sphere);
        // With true the wrapper makes its own copy, so the count goes from 1 to 2 and `borrowed`
        // stays the property of this scope.
        const KaGeExternalBoundedSurface copied(&borrowed, KaGe::kUnspecifiedKind, true);
        EXPECT_EQ(SphereImpl::live, 2);
        // With false the wrapper takes over the object it is given: the count rises by the one
        // `new` and no further, and the wrapper must delete it.
        const KaGeExternalBoundedSurface taken(new SphereImpl(sphere), KaGe::kUnspecifiedKind, false);
        EXPECT_EQ(SphereImpl::live, 3);

        const KaGePoint2d uv(0.4, 1.1);
        EXPECT_EQ(taken.evalPoint(uv), sphere.evalPoint(uv));
        EXPECT_TRUE(taken.normalAt(uv).isEqualTo(sphere.normalAt(uv)));
        KaArray<KaGeVector3d> d, expected;
        taken.evalPoint(uv, 2, d);
        sphere.evalPoint(uv, 1, expected);
        // The wrapper is asked for second order and the sphere for first. The first-order
        // derivatives come first in the array, so entry 1 means the same in both.
        EXPECT_EQ(d[1], expected[1]);
        KaGeInterval u, v, su, sv;
        taken.getEnvelope(u, v);
        sphere.getEnvelope(su, sv);
        EXPECT_EQ(u, su);
        EXPECT_EQ(v, sv);
        EXPECT_NEAR(taken.paramOf(sphere.evalPoint(uv)).y, uv.y, 1e-12);
        // The caller owns the returned surface, which is the native sphere and not another
        // wrapper.
        const std::unique_ptr<KaGeSurface> base(taken.getBaseSurface());
        ASSERT_TRUE(base);
        EXPECT_EQ(base->type(), KaGe::kSphere);

        // The kind questions go to the implementation; the two wrappers are told apart by their ids.
        const KaGeExternalSurface open(new SphereImpl(sphere), KaGe::kUnspecifiedKind, false);
        EXPECT_TRUE(open.isSphere() && taken.isSphere());
        EXPECT_FALSE(open.isPlane() || open.isTorus() || open.isNurbSurface() || taken.isNurbs());
        EXPECT_EQ(open.type(), KaGe::kExternalSurface);
        EXPECT_EQ(std::unique_ptr<KaGeSurface>(taken.copy())->type(), KaGe::kExternalBoundedSurface);
        // The bounded wrapper derives from KaGeExternalSurface in C++, yet isKindOf denies that
        // id. Code must not take a match of ids for the class hierarchy.
        EXPECT_FALSE(taken.isKindOf(KaGe::kExternalSurface));
        EXPECT_EQ(open.evalPoint(uv), sphere.evalPoint(uv));
    }
    // Checked after the inner scope has ended, when both wrappers' implementations and `borrowed`
    // are destroyed. A missed delete would leave a positive count.
    EXPECT_EQ(SphereImpl::live, 0);
}

// Either kind of wrapper, taking over an implementation of `sphere`.
std::unique_ptr<KaGeExternalSurface> wrapperOf(const KaGeSphere& sphere, bool bounded)
{
    if (bounded)
        return std::make_unique<KaGeExternalBoundedSurface>(new SphereImpl(sphere), KaGe::kUnspecifiedKind,
                                                            false);
    return std::make_unique<KaGeExternalSurface>(new SphereImpl(sphere), KaGe::kUnspecifiedKind, false);
}

TEST(ExternalSurface, BothKindsMoveWhatTheyWrap)
{
    // The sphere covers only part of its parameter range, so the comparison of envelopes below can
    // tell a kept range from a full one.
    const KaGeSphere sphere(2, {1, 0, -1}, {0, 0, 1}, {1, 0, 0}, -1, 1, 0, 4);
    const KaGeMatrix3d turn = KaGeMatrix3d::rotation(0.7, {1, 2, 2}, {0, 1, 0});
    const KaGeMatrix3d moves[] = {
        KaGeMatrix3d::translation({3, -1, 2}), turn, KaGeMatrix3d::scaling(2.5, {1, 1, 1}),
        KaGeMatrix3d::scaling(-0.5) * turn, // a mirror image
    };
    // Each move runs twice, first with the open wrapper and then with the bounded one: run 5 takes
    // move 2, the scaling, with the bounded wrapper.
    for (int run = 0; run < 2 * int(std::size(moves)); ++run) {
        const KaGeMatrix3d& m = moves[run / 2];
        const std::unique_ptr<KaGeExternalSurface> wrapper = wrapperOf(sphere, run % 2 == 1);
        KaGeExternalSurface& moved = wrapper->transformBy(m);
        // transformBy changes the wrapper in place and returns it, which is what allows calls to
        // be chained.
        EXPECT_EQ(&moved, wrapper.get());
        const KaGePoint3d centre = m * sphere.center();
        KaGeInterval u, v, su, sv;
        moved.getEnvelope(u, v);
        sphere.getEnvelope(su, sv);
        // A move changes where the points lie but not their parameters, so the ranges stay the
        // same even under scaling.
        EXPECT_EQ(u, su);
        EXPECT_EQ(v, sv);
        const std::unique_ptr<KaGeSurface> base(moved.getBaseSurface());
        ASSERT_TRUE(base);
        for (const KaGePoint2d uv : {KaGePoint2d(0.3, 1), KaGePoint2d(-0.6, 2.5), KaGePoint2d(0.9, 0.2)}) {
            const KaGePoint3d p = m * sphere.evalPoint(uv);
            EXPECT_TRUE(moved.evalPoint(uv).isEqualTo(p, KaGeTol(1e-12)));
            // The native surface may use other parameters after the move, so the point is taken to
            // its parameters and back and not evaluated at uv.
            EXPECT_TRUE(base->evalPoint(base->paramOf(p)).isEqualTo(p, KaGeTol(1e-9)));
            EXPECT_TRUE(moved.paramOf(p).isEqualTo(uv, KaGeTol(1e-9)));
            // The normal must point away from the moved centre under all four moves; a mirror
            // image would turn it inwards if it were taken from the cross product of the moved
            // derivatives.
            EXPECT_TRUE(moved.normalAt(uv).isEqualTo((p - centre).normal(), KaGeTol(1e-12)));
            KaArray<KaGeVector3d> d, nd;
            moved.evalPoint(uv, 1, d);
            sphere.evalPoint(uv, 1, nd);
            // Derivatives are vectors, so the translation must not affect them, while rotation and
            // scale do.
            EXPECT_TRUE(d[0].isEqualTo(m * nd[0], KaGeTol(1e-12)));
        }
    }
    // Moves compose, the later one applied last, and copies keep them; a flat map has no inverse for
    // the way back.
    KaGeMatrix3d flat;
    flat(2, 2) = 0;
    for (const bool bounded : {false, true}) {
        const std::unique_ptr<KaGeExternalSurface> twice = wrapperOf(sphere, bounded);
        // The rotation is applied first and the translation second, matching moves[0] * (turn * p)
        // below; the other order would give a different point.
        twice->transformBy(turn).transformBy(moves[0]);
        const std::unique_ptr<KaGeSurface> copied(twice->copy());
        EXPECT_TRUE(copied->evalPoint({0.3, 1}).isEqualTo(moves[0] * (turn * sphere.evalPoint({0.3, 1})),
                                                          KaGeTol(1e-12)));
        EXPECT_THROW(twice->transformBy(flat), KaError);
    }
}

} // namespace
