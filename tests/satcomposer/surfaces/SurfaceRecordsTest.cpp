/*
 * Exercises the plane, cone, sphere and torus definitions through their text records and through
 * the geometry they stand for. Text goes in through `readDef` and comes back through `writeDef`,
 * compared word by word, either at one version or at two to show what a version adds. The geometry
 * is checked by evaluating the host surface, by `Project`, and by sampling the NURBS forms and
 * projecting the samples back onto the surface. The last tests send whole models through
 * `readModel` and `writeModel` to cover the binary form. A `File` is declared ahead of the
 * definitions built on it, so it outlives them.
 */
#include "SurfaceStreams.h"

#include "Models.h"
#include "satcomposer/core/AUXStreamBinary.h"
#include "satcomposer/curves/Ellipse.h"
#include "satcomposer/surfaces/ConeDef.h"
#include "satcomposer/surfaces/PlaneDef.h"
#include "satcomposer/surfaces/SphereDef.h"
#include "satcomposer/surfaces/TorusDef.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace test {
namespace {

constexpr double kPi = std::numbers::pi;

// Reading and writing use the same version, so a field lost on the way in is missed on the way
// out. Spacing is free, but the spelling of each number counts.
TEST(SurfaceRecords, HandWrittenDefinitionsComeBackTokenForToken)
{
    struct Case {
        std::int64_t version;
        const char* text;
    };
    // The length of a record depends on its version: the plane of 102 stops after its normal, and
    // the cone of 300 has neither the u scale nor the v-range and u-range words in the order of
    // 700's extra number, only its sense and ranges. The sine -0.5 and cosine 0.75 of that cone
    // have squares that sum to 0.8125, so the pair must be kept as read and not normalised.
    const Case cases[] = {
        {700, "plane 0 0 1 0 0 1 1 0 0 forward_v I I I I"},
        {700, "plane 0 0 1 0 0 1 0 1 0 reverse_v F 0 F 2 F -1 F 1"},
        {102, "plane 0 0 1 0 0 1"},
        {700, "cone 0 0 0 0 0 1 2 0 0 1 I I 0 1 2 forward I I I I"},
        {300, "cone 0 0 0 0 0 1 2 0 0 0.5 F 0 F 1 -0.5 0.75 reversed I I I I"},
        {102, "cone 0 0 0 0 0 1 2 0 0 1 0 1"},
        {700, "sphere 0 0 0 3 1 0 0 0 0 1 forward_v I I I I"},
        {700, "sphere 1 2 3 -3 1 0 0 0 0 1 reverse_v I I I I"},
        {102, "sphere 0 0 0 3"},
        {700, "torus 0 0 0 0 0 1 5 1 1 0 0 forward_v I I I I"},
        {102, "torus 0 0 0 0 0 1 5 1"},
        {105, "torus 0 0 0 0 0 1 5 1 1 0 0 1"},
        {700, "null_surface"},
        {105, "null_surface"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ACIS::File file;
        const auto definition = readDef(file, std::string(c.text) + " ", c.version);
        EXPECT_EQ(tokens(writeDef(*definition, c.version)), tokens(c.text));
    }
}

TEST(SurfaceRecords, OldVersionsTakeTheDefaultsOfWhatTheyLack)
{
    // One file serves all the reads of this test, as each definition is independent of the others.
    ACIS::File file;
    const auto plane = readDef(file, "plane 0 0 0 0 1 0 ", 102);
    // The u direction 1 0 0, the forward sense and the four open ranges are absent from the text
    // of 102, so they can only come from the defaults.
    EXPECT_EQ(tokens(writeDef(*plane, 700)), tokens("plane 0 0 0 0 1 0 1 0 0 forward_v I I I I"));
    // A stored zero u direction is replaced by the normal's perpendicular.
    const auto zero = readDef(file, "plane 0 0 0 0 0 1 0 0 0 forward_v I I I I ", 700);
    // The cast is unchecked and holds because the record's name was "plane".
    const auto& fixed = static_cast<const ACIS::PlaneDef&>(*zero);
    EXPECT_FALSE(fixed.uDirection().isZeroLength());
    // Any direction in the plane would do as a replacement, so the test asks only for one that has
    // a length and is square to the normal.
    EXPECT_NEAR(fixed.uDirection().dotProduct(fixed.normal()), 0, 1e-12);
    // Below 400 the u scale is the major radius; below 103 the cone is forward.
    const auto cone = readDef(file, "cone 0 0 0 0 0 1 2 0 0 1 0 1 ", 102);
    EXPECT_EQ(tokens(writeDef(*cone, 700)), tokens("cone 0 0 0 0 0 1 2 0 0 1 I I 0 1 2 forward I I I I"));
    const auto torus = readDef(file, "torus 0 0 0 0 0 1 5 1 1 0 0 forward_v I I I I ", 700);
    const auto blank = readDef(file, "torus 0 0 0 0 0 1 5 1 0 0 0 forward_v I I I I ", 700);
    // The reference axis was read as 0 0 0, which gives the host no direction for its zero angle.
    // The host must still have a unit axis square to the axis of symmetry, whichever it is.
    const auto& host = static_cast<const ACIS::TorusDef&>(*blank).host();
    EXPECT_NEAR(host.refAxis().dotProduct(host.axisOfSymmetry()), 0, 1e-12);
    EXPECT_NEAR(host.refAxis().length(), 1, 1e-12);
}

TEST(SurfaceRecords, TheVSenseTakesItsAlternativeWordsAndRefusesOthers)
{
    ACIS::File file;
    // The three spellings cover another word, a number and another case of letters; all must mean
    // reversed even at 700, where the writer itself puts "reverse_v".
    for (const char* word : {"REVERSE", "1", "Reverse_V"}) {
        const auto plane = readDef(file, std::string("plane 0 0 0 0 0 1 1 0 0 ") + word + " I I I I ", 700);
        EXPECT_TRUE(static_cast<const ACIS::PlaneDef&>(*plane).vReversed()) << word;
    }
    try {
        readDef(file, "plane 0 0 0 0 0 1 1 0 0 backward I I I I ", 700);
        // `FAIL` returns from the test and is reached only when nothing was thrown. An exception
        // of another type passes the handler by and fails the test too.
        FAIL();
    } catch (const ACIS::SCException& error) {
        EXPECT_EQ(error.code, ACIS::eInvalidData);
    }
}

TEST(SurfaceRecords, AnUnknownInlineNameIsAnInternalError)
{
    // The code differs from that of an unknown sense word: a name that no surface answers to is
    // `eInternalError`, a bad word within a known surface is `eInvalidData`.
    ACIS::File file;
    try {
        readDef(file, "saddle 1 2 3 ", 700);
        FAIL();
    } catch (const ACIS::SCException& error) {
        EXPECT_EQ(error.code, ACIS::eInternalError);
    }
}

TEST(SurfaceRecords, ConesReportTheirHostKind)
{
    struct Case {
        const char* text;
        int kind;
    };
    // The two numbers after "I I" are the sine and cosine of the half angle, and with the ratio
    // before them they decide the kind. Cosine 0 is a plane, sine 0 a cylinder, and anything else,
    // such as 0.6 and 0.8, a cone; a ratio of 0.5 instead of 1 makes the last two elliptic.
    const Case cases[] = {
        {"cone 0 0 0 0 0 1 2 0 0 1 I I 1 0 2 forward I I I I ", KaGe::kPlane},
        {"cone 0 0 0 0 0 1 2 0 0 1 I I 0 1 2 forward I I I I ", KaGe::kCylinder},
        {"cone 0 0 0 0 0 1 2 0 0 0.5 I I 0 1 2 forward I I I I ", KaGe::kEllipCylinder},
        {"cone 0 0 0 0 0 1 2 0 0 1 I I 0.6 0.8 2 forward I I I I ", KaGe::kCone},
        {"cone 0 0 0 0 0 1 2 0 0 0.5 I I 0.6 0.8 2 forward I I I I ", KaGe::kEllipCone},
    };
    for (const Case& c : cases) {
        ACIS::File file;
        const auto cone = readDef(file, c.text, 700);
        EXPECT_EQ(cone->getSurfaceType(), c.kind) << c.text;
        // The caller owns the surface that `GetSurface` gives, hence the smart pointer.
        std::unique_ptr<KaGeSurface> host(cone->GetSurface());
        ASSERT_NE(host, nullptr);
        // The host handed out is a bounded wrapper whatever the kind, so its own type cannot tell
        // a cone from a cylinder; `getSurfaceType` has to be asked for that.
        EXPECT_EQ(host->type(), KaGe::kExternalBoundedSurface);
    }
}

TEST(SurfaceRecords, ACylinderEvaluatesOnItsCircle)
{
    ACIS::File file;
    const auto cylinder = readDef(file, "cone 1 2 3 0 0 1 2 0 0 1 I I 0 1 2 forward I I I I ", 700);
    std::unique_ptr<KaGeSurface> host(cylinder->GetSurface());
    // The axis is parallel to z through x = 1, y = 2, so the distance in the xy plane must be the
    // radius 2 wherever the parameters lead. This holds without knowing how u and v are laid out,
    // also for negative values.
    for (const KaGePoint2d uv : {KaGePoint2d(0, 0), KaGePoint2d(1.5, 1), KaGePoint2d(-3, -2)}) {
        const KaGePoint3d p = host->evalPoint(uv);
        EXPECT_NEAR(std::hypot(p.x - 1, p.y - 2), 2, 1e-9);
    }
    KaGePoint3d foot;
    // The point lies 4 from the axis in the x direction, so its foot is at x = 1 + 2 = 3, with y
    // and the height 7 unchanged.
    ASSERT_TRUE(cylinder->Project({5, 2, 7}, foot));
    EXPECT_TRUE(foot.isEqualTo({3, 2, 7}, KaGeTol(1e-9)));
}

TEST(SurfaceRecords, ConesThroughTwoSectionsTakeTheirHalfAngle)
{
    // Radius 2 at the origin, 1 at height 3: the half angle has sine 1 / sqrt(10) and cosine 3 / sqrt(10),
    // the sine negative for an outward cone that narrows along its axis.
    const double h = std::sqrt(10.0);
    struct Case {
        KaGeVector3d axis;
        bool outward;
        double sine, cosine;
    };
    // Against the first case, an inward cone changes the sign of both sine and cosine. Turning the
    // axis about changes the sine alone: what narrows along +z widens along -z.
    const Case cases[] = {{{0, 0, 1}, true, -1 / h, 3 / h},
                          {{0, 0, 1}, false, 1 / h, -3 / h},
                          {{0, 0, -1}, true, 1 / h, 3 / h}};
    for (const Case& c : cases) {
        ACIS::File file;
        // The same two sections are given once as centres with radii and once as arcs, and both
        // constructors must arrive at the same angles.
        const ACIS::ConeDef circles(&file, {0, 0, 0}, 2, {0, 0, 3}, 1, c.axis, c.outward);
        const ACIS::ConeDef arcs(&file, KaGeEllipArc3d(KaGeCircArc3d({0, 0, 0}, c.axis, 2)),
                                 KaGeEllipArc3d(KaGeCircArc3d({0, 0, 3}, c.axis, 1)), c.axis, c.outward);
        for (const ACIS::ConeDef* cone : {&circles, &arcs}) {
            EXPECT_NEAR(cone->sine(), c.sine, 1e-15);
            EXPECT_NEAR(cone->cosine(), c.cosine, 1e-15);
            // The base is the first section, of radius 2, and not the one of radius 1; the u scale
            // follows its major radius.
            EXPECT_EQ(cone->base().majorRadius(), 2);
            EXPECT_EQ(cone->uScale(), 2);
        }
    }
}

TEST(SurfaceRecords, AConeOverAnEllipseDefinitionIsItsCylinder)
{
    ACIS::File file;
    // The interval starts out with only its tolerance and gets its bounds from `set`; the upper
    // bound 1 is looked for in the cone's base below.
    ACIS::AUXInterval interval(ACIS::SurfaceDef::kIntervalTolerance);
    interval.set(0, 1);
    const ACIS::EllipseDef first(&file, {1, 2, 3}, {0, 0, 1}, {2, 0, 0}, 0.5, interval);
    // This ellipse differs from the first in centre, normal, radius and ratio, and nothing of it
    // may show in the cone: no half angle is worked out from the pair.
    const ACIS::EllipseDef second(&file, {0, 0, 9}, {0, 1, 0}, {5, 0, 0}, 1, ACIS::AUXInterval());
    const ACIS::ConeDef cone(&file, first, second);
    // The kind is elliptic because the ratio 0.5 is taken over, and a cylinder because the sides
    // run straight up from the first ellipse.
    EXPECT_EQ(cone.getSurfaceType(), KaGe::kEllipCylinder);
    EXPECT_EQ(cone.base().centre, KaGePoint3d(1, 2, 3));
    EXPECT_EQ(cone.base().majorRadius(), 2);
    EXPECT_EQ(cone.base().ratio, 0.5);
    EXPECT_EQ(cone.base().interval.upperBound(), 1);
    EXPECT_EQ(cone.uScale(), 2);
}

TEST(SurfaceRecords, AConeOfPointsAndVectorsIsTheUnitCylinder)
{
    ACIS::File file;
    auto* record = new ACIS::Cone(&file, KaGePoint3d(1, 2, 3), KaGeVector3d(0, 1, 0), KaGePoint3d(4, 5, 6),
                                  KaGeVector3d(1, 0, 0), 7.0); // the File owns it
    // None of the points, vectors or the 7.0 handed over reaches the definition. It is a cylinder
    // of radius 1 about the z axis through the origin, whatever the arguments.
    const ACIS::ConeDef& cone = *record->GetDef();
    EXPECT_EQ(cone.getSurfaceType(), KaGe::kCylinder);
    EXPECT_EQ(cone.base().centre, KaGePoint3d());
    EXPECT_EQ(cone.base().normal, KaGeVector3d(0, 0, 1));
    EXPECT_EQ(cone.base().majorRadius(), 1);
    EXPECT_EQ(cone.uScale(), 1);
    EXPECT_FALSE(cone.reversed());
    KaGePoint3d onSurface;
    // The point is 3 from the z axis and goes straight in to radius 1, keeping its height 5.
    ASSERT_TRUE(cone.Project({3, 0, 5}, onSurface));
    EXPECT_NEAR(onSurface.distanceTo({1, 0, 5}), 0, 1e-12);
}

TEST(SurfaceRecords, NewAnglesGiveANewHostSurface)
{
    ACIS::File file;
    auto* cone = new ACIS::Cone(&file, KaGeCircArc3d({0, 0, 0}, {0, 0, 1}, 2)); // the File owns it
    // Asking for the host before the angles change matters: a cylinder built here and kept by the
    // definition would be caught by the last expectation.
    EXPECT_EQ(cone->GetDef()->GetBaseSurface()->type(), KaGe::kCylinder);
    // Both numbers differ from 0, so the surface is neither a plane nor a cylinder any longer, and
    // their squares sum to 1 as those of a sine and cosine must.
    cone->setAngles(0.8, 0.6);
    EXPECT_EQ(cone->GetDef()->getSurfaceType(), KaGe::kCone);
    EXPECT_EQ(cone->GetDef()->GetBaseSurface()->type(), KaGe::kCone);
}

TEST(SurfaceRecords, ProjectionsHaveTheirClosedForms)
{
    ACIS::File file;
    // Major radius 5 and minor radius 1 put the outermost circle at 5 + 1 = 6, which is where the
    // point at x = 10 lands.
    const ACIS::TorusDef torus(&file, {0, 0, 0}, {0, 0, 1}, 5, 1);
    const ACIS::SphereDef sphere(&file, {1, 0, 0}, 2);
    // The normal is given with length 2 and must be brought to unit length before it serves to
    // project. Used as it stands, it would take (3, 4, -2) a step of 12 to z = 10 instead of 3 to
    // z = 1.
    const ACIS::PlaneDef plane(&file, {0, 0, 1}, {0, 0, 2});
    struct Case {
        const ACIS::SurfaceDef* surface;
        KaGePoint3d point;
        bool found;
        KaGePoint3d foot;
    };
    // `found` is false where no single nearest point exists: on the torus axis a whole circle is
    // equally near, on the tube's centre circle a whole section, and at the centre of the sphere
    // all of it. A point already on the plane is its own foot.
    const Case cases[] = {
        {&torus, {10, 0, 0}, true, {6, 0, 0}}, {&torus, {0, 0, 3}, false, {}},  // on the axis
        {&torus, {0, 5, 0}, false, {}},                                         // on the tube's centre circle
        {&sphere, {1, 0, 5}, true, {1, 0, 2}}, {&sphere, {1, 0, 0}, false, {}}, // the centre
        {&plane, {3, 4, -2}, true, {3, 4, 1}}, {&plane, {3, 4, 1}, true, {3, 4, 1}},
    };
    for (const Case& c : cases) {
        KaGePoint3d foot;
        ASSERT_EQ(c.surface->Project(c.point, foot), c.found);
        // The foot is compared only where one was found; what is left in it otherwise is not laid
        // down here.
        if (c.found) {
            EXPECT_TRUE(foot.isEqualTo(c.foot, KaGeTol(1e-12)));
        }
    }
}

TEST(SurfaceRecords, APlaneReversedInVKeepsItsNormal)
{
    ACIS::File file;
    const auto plane = readDef(file, "plane 0 0 0 0 0 1 1 0 0 reverse_v I I I I ", 700);
    std::unique_ptr<KaGeSurface> host(plane->GetSurface());
    // With normal z and u along x, v would run along +y; the reversed sense turns it to -y.
    EXPECT_TRUE(host->evalPoint({0, 1}).isEqualTo({0, -1, 0}));
    // The cross product of u and the reversed v points to -z, so a host that derived its normal
    // from the parameters would fail here.
    EXPECT_TRUE(host->normalAt({0, 0}).isEqualTo({0, 0, 1}));
    // Two surfaces asked for are independent of each other and of the definition.
    std::unique_ptr<KaGeSurface> second(plane->GetSurface());
    // The first surface is destroyed before the second is evaluated, which would show any storage
    // they shared.
    host.reset();
    EXPECT_TRUE(second->evalPoint({2, 0}).isEqualTo({2, 0, 0}));
}

TEST(SurfaceRecords, APlaneGivesItsBilinearPatchOnlyOverBoundedRanges)
{
    ACIS::File file;
    const ACIS::PlaneDef plane(&file, {0, 0, 5}, {0, 0, 1});
    KaGeNurbSurface patch;
    // A default `KaGeInterval` has no bounds, so one open direction is enough to refuse the patch.
    EXPECT_FALSE(plane.GetSurfaceAsNurb(patch, KaGeInterval(0, 1), KaGeInterval()));
    ASSERT_TRUE(plane.GetSurfaceAsNurb(patch, KaGeInterval(0, 2), KaGeInterval(-1, 1)));
    // Degree 1 with two control points each way means that the four corners alone make the patch.
    EXPECT_EQ(patch.degreeInU(), 1);
    EXPECT_EQ(patch.numControlPointsInU(), 2);
    EXPECT_EQ(patch.numControlPointsInV(), 2);
    EXPECT_FALSE(patch.isRational());
    std::unique_ptr<KaGeSurface> host(plane.GetSurface());
    // Two opposite corners and the middle are compared at equal parameters, so the patch must keep
    // the plane's own parametrisation and not merely cover the same region.
    for (const KaGePoint2d corner : {KaGePoint2d(0, -1), KaGePoint2d(2, 1), KaGePoint2d(1, 0)})
        EXPECT_TRUE(patch.evalPoint(corner).isEqualTo(host->evalPoint(corner)));
    // A planar cone makes the same patch; the others need the NURBS toolkit.
    const auto flat = readDef(file, "cone 0 0 0 0 0 1 2 0 0 1 I I 1 0 2 forward I I I I ", 700);
    EXPECT_TRUE(flat->GetSurfaceAsNurb(patch, KaGeInterval(0, 1), KaGeInterval(0, 1)));
    EXPECT_FALSE(flat->GetSurfaceAsNurb(patch, KaGeInterval(0, 1), KaGeInterval()));
    // A range without width, turned about or not finite has no patch: false, not a host failure, and the
    // patch of before stays.
    const KaGeInterval noPatch[] = {KaGeInterval(2, 2), KaGeInterval(1, 0), KaGeInterval(0, HUGE_VAL)};
    // Each bad range is tried once in v and once in u, with a good one in the other direction, so
    // neither check can stand in for the other.
    for (const KaGeInterval& range : noPatch) {
        for (const ACIS::SurfaceDef* surface : {static_cast<const ACIS::SurfaceDef*>(&plane),
                                                static_cast<const ACIS::SurfaceDef*>(flat.get())}) {
            EXPECT_FALSE(surface->GetSurfaceAsNurb(patch, KaGeInterval(0, 1), range)) << range.upperBound();
            EXPECT_FALSE(surface->GetSurfaceAsNurb(patch, range, KaGeInterval(0, 1))) << range.upperBound();
        }
    }
    // Nor where a corner lies beyond the numbers.
    const ACIS::PlaneDef far(&file, {1.7e308, 1.7e308, 1.7e308}, {0, 0, 1});
    EXPECT_FALSE(
        far.GetSurfaceAsNurb(patch, KaGeInterval(-1.7e308, 1.7e308), KaGeInterval(-1.7e308, 1.7e308)));
    // The patch still has the two points of the last call that succeeded: the refusals in between
    // have not touched it.
    EXPECT_EQ(patch.numControlPointsInU(), 2);
}

// The NURBS forms of spheres and tori lie on the surfaces they stand for, over the whole envelope.
TEST(SurfaceRecords, SpheresAndToriGiveNurbsFormsOnThemselves)
{
    ACIS::File file;
    const auto sphere = readDef(file, "sphere 1 2 3 2 1 0 0 0 0 1 reverse_v I I I I ", 700);
    const auto torus = readDef(file, "torus 0 0 1 0 0 1 5 1 1 0 0 forward_v I I I I ", 700);
    // The major radius -1 is smaller in size than the minor radius 2, so the tube crosses the axis
    // and only a part of it belongs to the surface.
    const auto lemon = readDef(file, "torus 0 0 0 0 0 1 -1 2 1 0 0 forward_v I I I I ", 700);
    for (const ACIS::SurfaceDef* surface : {sphere.get(), torus.get(), lemon.get()}) {
        KaGeNurbSurface nurbs;
        ASSERT_TRUE(surface->GetSurfaceAsNurb(nurbs, KaGeInterval(0, 1), KaGeInterval(0, 1)));
        KaGeInterval u, v;
        // The samples take their parameters from the form's own envelope, not from the ranges
        // passed above, because the form covers the whole surface whatever was asked.
        nurbs.getEnvelope(u, v);
        for (int i = 0; i <= 8; ++i) {
            for (int j = 0; j <= 8; ++j) {
                const KaGePoint3d p = nurbs.evalPoint(
                    {u.lowerBound() + u.length() * i / 8, v.lowerBound() + v.length() * j / 8});
                KaGePoint3d foot;
                // A sample may fall where no single foot exists. The lemon's tips lie on its axis,
                // where major + minor cos u is 0, so a failed projection is passed over and not
                // counted as an error.
                if (surface->Project(p, foot)) {
                    EXPECT_LT(foot.distanceTo(p), 1e-9) << surface->GetName(0) << " " << i << " " << j;
                }
            }
        }
    }
    // A lemon's form keeps to the restricted tube, where major + minor cos u is not negative: at the
    // angle -pi about the axis its points lie on the side of minus the reference axis.
    KaGeNurbSurface nurbs;
    // Open ranges are accepted here, unlike for a plane, since a closed surface is bounded by
    // itself.
    lemon->GetSurfaceAsNurb(nurbs, KaGeInterval(), KaGeInterval());
    KaGeInterval u, v;
    nurbs.getEnvelope(u, v);
    for (int i = 0; i <= 8; ++i) {
        // At this angle x is -(major + minor cos u). On the kept part, u = 0 gives -(-1 + 2) = -1;
        // the discarded part would show at u = pi with -(-1 - 2) = 3, which the bound on x
        // refuses.
        const KaGePoint3d p = nurbs.evalPoint({u.lowerBound() + u.length() * i / 8, v.lowerBound()});
        EXPECT_LE(p.x, 1e-9);
        EXPECT_NEAR(p.y, 0, 1e-9);
    }
}

TEST(SurfaceRecords, ConesGiveRuledNurbsFormsOnThemselves)
{
    // `lower` and `upper` bound u, which runs along the generators; v goes round the cone and is
    // left open for the full turn. `apex` marks the range that reaches beyond the tip.
    struct Case {
        const char* text;
        double lower, upper;
        bool apex;
    };
    const Case cases[] = {
        {"cone 0 0 0 0 0 1 2 0 0 1 I I 0 1 2 forward I I I I ", -1, 3, false},
        {"cone 0 0 0 0 0 1 2 0 0 0.5 I I 0 1 2 reversed I I I I ", 0, 2, false},
        {"cone 0 0 0 0 0 1 2 0 0 1 I I 0.6 0.8 2 forward I I I I ", -0.5, 0.5, false},
        // 2.5 units along the generator from a base of radius 2 and half angle sine 0.8 is past the apex.
        {"cone 0 0 0 0 0 1 2 0 0 1 I I -0.6 0.8 2 forward I I I I ", 0, 2.5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ACIS::File file;
        const auto cone = readDef(file, c.text, 700);
        KaGeNurbSurface nurbs;
        // Only the direction along the generators needs bounds: a cone has no end of its own
        // there.
        EXPECT_FALSE(cone->GetSurfaceAsNurb(nurbs, KaGeInterval(), KaGeInterval(0, 1)));
        // Nor is there a patch over a range without width, turned about or not finite; nor, short of the
        // apex, over one so long that the ring at its end is no number.
        for (const KaGeInterval& none : {KaGeInterval(1, 1), KaGeInterval(1, 0), KaGeInterval(0, HUGE_VAL)})
            EXPECT_FALSE(cone->GetSurfaceAsNurb(nurbs, none, KaGeInterval())) << none.upperBound();
        // Beyond the apex the far ring is the apex itself, a finite point however long the range,
        // so the refusal is expected only of the other cases.
        if (!c.apex) {
            EXPECT_FALSE(cone->GetSurfaceAsNurb(nurbs, KaGeInterval(0, 1e308), KaGeInterval()));
        }
        ASSERT_TRUE(cone->GetSurfaceAsNurb(nurbs, KaGeInterval(c.lower, c.upper), KaGeInterval()));
        KaGeInterval u, v;
        nurbs.getEnvelope(u, v);
        for (int i = 0; i <= 4; ++i) {
            for (int j = 0; j <= 8; ++j) {
                const KaGePoint3d p = nurbs.evalPoint(
                    {u.lowerBound() + u.length() * i / 4, v.lowerBound() + v.length() * j / 8});
                KaGePoint3d foot;
                // Unlike for spheres and tori, the projection must succeed at every sample, the
                // collapsed ring included.
                ASSERT_TRUE(cone->Project(p, foot));
                EXPECT_LT(foot.distanceTo(p), 1e-9) << i << " " << j;
            }
        }
        // A ring past the apex is the apex, n times.
        const bool collapsed = nurbs.controlPointAt(1, 0).isEqualTo(nurbs.controlPointAt(1, 1)) ||
                               nurbs.controlPointAt(0, 0).isEqualTo(nurbs.controlPointAt(0, 1));
        // Neighbouring control points of a ring coincide only where it has shrunk to a point.
        // Either end of u may be the collapsed one, and the cases that stay short of the apex must
        // show none.
        EXPECT_EQ(collapsed, c.apex);
    }
}

TEST(SurfaceRecords, SelfIntersectingToriKeepTheOuterPartOfTheTube)
{
    ACIS::File file;
    struct Case {
        const char* text;
        double lower, upper;
    };
    // The tube meets the axis where major + minor cos u is 0. For major -1 and minor 2 that is cos
    // u = 0.5, so u = pi / 3; for major 1 it is cos u = -0.5, so u = pi - pi / 3. With major 5 and
    // minor 1 the sum never reaches 0 and the full circle stays.
    const double lemon = std::acos(0.5);
    const Case cases[] = {
        {"torus 0 0 0 0 0 1 -1 2 1 0 0 forward_v I I I I ", -lemon, lemon},
        {"torus 0 0 0 0 0 1 1 2 1 0 0 forward_v I I I I ", lemon - kPi, kPi - lemon},
        {"torus 0 0 0 0 0 1 5 1 1 0 0 forward_v I I I I ", -kPi, kPi},
    };
    for (const Case& c : cases) {
        const auto torus = readDef(file, c.text, 700);
        double start = 0, end = 0;
        // The limits are asked of the host, so they show what is evaluated and not just what is
        // stored.
        static_cast<const ACIS::TorusDef&>(*torus).host().getAnglesInU(start, end);
        EXPECT_NEAR(start, c.lower, 1e-12) << c.text;
        EXPECT_NEAR(end, c.upper, 1e-12) << c.text;
    }
}

TEST(SurfaceRecords, ASphereWritesItsAxesNormalisedAndItsInnerNormalAsANegativeRadius)
{
    ACIS::File file;
    // The constructor takes the pole axis before the reference axis, while the record has them the
    // other way round. Lengths 4 and 2 come out as 1, and ranges that span the whole sphere are
    // written as open.
    const ACIS::SphereDef sphere(&file, {0, 0, 0}, {0, 0, 4}, {2, 0, 0}, -3, -kPi / 2, kPi / 2, -kPi, kPi);
    EXPECT_EQ(tokens(writeDef(sphere, 700)), tokens("sphere 0 0 0 -3 1 0 0 0 0 1 forward_v I I I I"));
}

// The host sphere and torus square their reference axes to their axes; a value they move only by
// rounding is written as read, one they turn is written as the host holds it.
TEST(SurfaceRecords, SpheresAndToriWriteTheirReferenceAxesAsReadWhileTheHostHoldsThem)
{
    ACIS::File file;
    for (const char* head : {"torus 0 0 0 0 0 1 5 1 ", "sphere 0 0 0 3 "}) {
        // A sphere's record has its pole direction after the reference axis; a torus has already
        // given its axis in `head`. Both are 0 0 1 here, so one pair of reference axes serves
        // both.
        const std::string north = *head == 's' ? " 0 0 1" : "";
        // Squaring 1 0 1e-17 to the z axis moves it by less than rounding, so the small part
        // survives, spelled with 17 digits. For 1 0 1 the part along z is real and drops out,
        // leaving 1 0 0.
        for (const auto& [reference, written] :
             {std::pair{"1 0 1e-17", "1 0 1.0000000000000001e-17"}, std::pair{"1 0 1", "1 0 0"}}) {
            const std::string text = head + std::string(reference) + north + " forward_v I I I I";
            EXPECT_EQ(tokens(writeDef(*readDef(file, text, 700), 700)),
                      tokens(head + std::string(written) + north + " forward_v I I I I"))
                << text;
        }
    }
}

TEST(SurfaceRecords, RecordsComeBackThroughSab)
{
    // Strings carry their length in front, as in "@5 maker", so a change to one needs its count
    // changed as well.
    constexpr std::string_view model =
        "700 0 1 0 \n"
        "@5 maker @12 ACIS 7.00 NT @24 Thu Jan 01 00:00:00 2004 \n"
        "1 9.9999999999999995e-07 1e-10 \n"
        "body $-1 -1 $-1 $-1 $-1 $-1 #\n"
        "plane-surface $-1 -1 $-1 0 0 1 0 0 1 1 0 0 forward_v I I I I #\n"
        "cone-surface $-1 -1 $-1 0 0 0 0 0 1 2 0 0 1 I I 0 1 2 forward I I I I #\n"
        "sphere-surface $-1 -1 $-1 0 0 0 3 1 0 0 0 0 1 forward_v I I I I #\n"
        "torus-surface $-1 -1 $-1 0 0 0 0 0 1 5 1 1 0 0 forward_v I I I I #\n"
        "End-of-ACIS-data\n";
    ACIS::File file;
    ASSERT_TRUE(readModel(file, model));
    for (const int version : {700, 21800}) {
        ACIS::File again;
        // The binary form is chosen by a flag joined to the version number, and the model goes out
        // at 700 and at 21800 from the same source file.
        ASSERT_TRUE(readModel(again, writeModel(file, version | kVersionWordBinary)));
        // Writing the reread model as text at 700 makes both binary versions comparable with the
        // lines that were put in.
        const std::string text = writeModel(again, 700);
        for (const char* line : {"plane-surface $-1 -1 $-1 0 0 1 0 0 1 1 0 0 forward_v I I I I #",
                                 "cone-surface $-1 -1 $-1 0 0 0 0 0 1 2 0 0 1 I I 0 1 2 forward I I I I #",
                                 "torus-surface $-1 -1 $-1 0 0 0 0 0 1 5 1 1 0 0 forward_v I I I I #"})
            EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    }
}

// The sign of a sphere's radius says which way its normal points, also for a radius of -0; the binary
// form keeps it bit for bit.
TEST(SurfaceRecords, ASphereOfRadiusMinusZeroKeepsItsSignInSab)
{
    constexpr std::string_view model = "700 0 1 0 \n"
                                       "@5 maker @12 ACIS 7.00 NT @24 Thu Jan 01 00:00:00 2004 \n"
                                       "1 9.9999999999999995e-07 1e-10 \n"
                                       "body $-1 -1 $-1 $-1 $-1 $-1 #\n"
                                       "sphere-surface $-1 -1 $-1 1 2 3 -0 1 0 0 0 0 1 forward_v I I I I #\n"
                                       "End-of-ACIS-data\n";
    ACIS::File file;
    ASSERT_TRUE(readModel(file, model));
    const std::string sab = writeModel(file, 700 | kVersionWordBinary);
    // Builds a real as it stands in the binary form: one tag byte and the eight bytes of the
    // double. Bytes are compared because -0.0 == 0.0 holds for doubles and would hide a lost sign.
    const auto real = [](double value) {
        std::string bytes(1, static_cast<char>(ACIS::kTagReal));
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
        return bytes;
    };
    // The centre 1 2 3 as a position, then the radius.
    std::string centre(1, static_cast<char>(ACIS::kTagPosition));
    // A position has a single tag for its three coordinates, so the doubles follow one another
    // without tags of their own.
    for (const double c : {1.0, 2.0, 3.0})
        centre.append(reinterpret_cast<const char*>(&c), sizeof c);
    const std::size_t at = sab.find(centre);
    ASSERT_NE(at, std::string::npos);
    // The nine bytes right behind the centre are the tag and value of the radius.
    EXPECT_EQ(sab.substr(at + centre.size(), 9), real(-0.0));
}

} // namespace
} // namespace test
