/*
 * Revolves flat profiles about an axis and checks the solids, the swept surfaces and the refusals
 * that come out. Small builders return closed chains of curves in the plane z = 0, which
 * makeProfile turns into a face, while readProfile loads a profile from model text. A table of
 * cases pairs a profile, an axis and an angle with the expected counts and a Revolved description.
 * expectSoundSolid runs one case, and insideOf turns the description into a function that steps
 * from a boundary point into the material. The remaining tests look at leftover records, shared
 * cap geometry, several lumps and input that must leave the model as it was.
 */
#include "BodyChecks.h"
#include "Profiles.h"

#include "host/geometry/KaGeEllipArc3d.h"
#include "host/geometry/KaGeKnotVector.h"
#include "host/geometry/KaGeLinearEnt3d.h"
#include "host/geometry/KaGeNurbCurve3d.h"
#include "host/root/KaArray.h"
#include "satcomposer/attributes/SysAttribs.h"
#include "satcomposer/core/Attrib.h"
#include "satcomposer/curves/Intcurve.h"
#include "satcomposer/surfaces/Rot_spl_sur.h"

#include <cmath>
#include <numbers>

namespace test {
namespace {

using ACIS::File;

constexpr double kPi = std::numbers::pi;

// A solid of revolution about the line through `point` along the unit `axis`, from the direction `u`
// over `turn` radians (a full turn: 2 pi). Its profile holds (r, h), distance from the axis and height
// along it, and may have a circular hole.
struct Revolved {
    KaGePoint3d point;
    KaGeVector3d axis;
    // Has to be of unit length and square to the axis: insideOf measures angles from it and uses
    // it as the outward direction for points on the axis itself.
    KaGeVector3d u;
    // Signed: a negative turn runs backwards about the axis, so its middle lies at a negative
    // angle.
    double turn;
    // Any point well inside the profile will do, as it only serves as a target to step towards. It
    // must not be a boundary point that gets checked, because the step is divided by the distance
    // to it.
    double r, h;
    // A zero radius means there is no hole, and the test for points on the hole's rim is skipped.
    double holeR = 0, holeH = 0, holeRadius = 0;
};

// A point inside the solid a little in from `p`: towards the middle of the profile, or away from its
// hole, and towards the middle of the turn.
InsidePoint insideOf(const Revolved& s)
{
    // The description is captured by value, so the returned function stays valid when the Revolved
    // was a temporary.
    return [=](const KaGePoint3d& p) {
        const KaGeVector3d d = p - s.point;
        const double h = d.dotProduct(s.axis);
        const KaGeVector3d radial = d - s.axis * h;
        const double r = radial.length();
        // On the axis there is no radial direction to normalise, so the start direction stands in.
        // The rotation below then swings it into the turn, which keeps the result off the start
        // cap.
        KaGeVector3d e = r > 1e-9 ? radial / r : s.u;
        double dr = s.r - r, dh = s.h - h;
        // A point on the hole's rim must move away from the hole's centre, since the middle of the
        // profile may lie in the hole. With a hole of radius 0.5 about (2, 1.5), the point (2.5,
        // 1.5) gives dr = 0.5 and dh = 0 and so moves out to r = 2.55.
        if (s.holeRadius > 0 && std::abs(std::hypot(r - s.holeR, h - s.holeH) - s.holeRadius) < 1e-6) {
            dr = r - s.holeR;
            dh = h - s.holeH;
        }
        // Scales the direction so that the move within the profile is 0.05 long, however far the
        // target is.
        const double step = 0.05 / std::hypot(dr, dh);
        // Only a part turn has caps, so only there can a point lie on a flat end and need moving
        // round the axis as well. For a quarter turn, angle 0 is rotated by 0.05 and angle pi / 2
        // by -0.05, both into the solid.
        if (std::abs(s.turn) < 2 * kPi) {
            const double angle = std::atan2(e.dotProduct(s.axis.crossProduct(s.u)), e.dotProduct(s.u));
            e.rotateBy(angle < s.turn / 2 ? 0.05 : -0.05, s.axis);
            // A backward turn gets a second step in the same sense as the first, 0.15 in all. With
            // a turn of -pi / 2, angle 0 goes to -0.15 and angle -pi / 2 goes up by 0.15, both
            // towards -pi / 4.
            if (s.turn < 0)
                e.rotateBy(angle > s.turn / 2 ? -0.1 : 0.1, s.axis);
        }
        return s.point + s.axis * (h + dh * step) + e * (r + dr * step);
    };
}

// The ring 1 <= x <= 2, 0 <= y <= 3 in the plane z = 0 with its outer side `outer`.
Curves ringProfile(KaGeCurve3d* outer)
{
    // The chain closes only if the given side starts at (2, 0, 0) and ends at (2, 3, 0), because
    // the other three sides are fixed and run round in that order.
    Curves c;
    c.line({1, 0, 0}, {2, 0, 0});
    c.add(outer);
    c.line({2, 3, 0}, {1, 3, 0}).line({1, 3, 0}, {1, 0, 0});
    return c;
}

// Circular outer sides off the axis: bulging out to x = 3, or dented in to x = 4 - sqrt 5.
Curves bulgedRing()
{
    Curves c;
    c.line({1, 0, 0}, {2, 0, 0});
    // Angles count from the reference direction -y about +z, so the arc starts at (2, 0), passes
    // (3, 1) at pi / 2 and ends at (2, 2), where the next line begins.
    c.add(new KaGeCircArc3d({2, 1, 0}, {0, 0, 1}, {0, -1, 0}, 1, 0, kPi));
    c.line({2, 2, 0}, {1, 2, 0}).line({1, 2, 0}, {1, 0, 0});
    return c;
}

// The dent faces the axis: the arc's centre (4, 1) lies outside the ring, so the swept side is
// hollow where bulgedRing's is rounded.
Curves dentedRing()
{
    Curves c;
    c.line({1, 0, 0}, {2, 0, 0});
    // The normal -z makes the arc run upwards on the left of its centre. It starts at (4, 1) +
    // (-2, -1) = (2, 0); the angle 2 atan 0.5 has cosine 0.6 and sine 0.8, which brings it to (2,
    // 2).
    c.add(new KaGeCircArc3d({4, 1, 0}, {0, 0, -1}, {-2, -1, 0}, std::sqrt(5.0), 0, 2 * std::atan(0.5)));
    c.line({2, 2, 0}, {1, 2, 0}).line({1, 2, 0}, {1, 0, 0});
    return c;
}

// Gives the ring a side that is a true spline: a quadratic whose middle control point at x = 3
// pulls the curve out to x = 0.25 * 2 + 0.5 * 3 + 0.25 * 2 = 2.5.
Curves splineSided()
{
    const double knots[] = {0, 0, 0, 1, 1, 1};
    KaArray<KaGePoint3d> points;
    for (const KaGePoint3d& p : {KaGePoint3d(2, 0, 0), KaGePoint3d(3, 1.5, 0), KaGePoint3d(2, 3, 0)})
        points.push_back(p);
    return ringProfile(new KaGeNurbCurve3d(2, KaGeKnotVector(6, knots), points));
}

// The major axis points along y and the minor one along -x, so the range from pi to 2 pi runs
// upwards on the outer side: pi gives (2, 0) and 2 pi gives (2, 3), as ringProfile needs.
Curves ellipseSided()
{
    // From (2, 0) out to x = 2.5 and back to (2, 3).
    return ringProfile(new KaGeEllipArc3d({2, 1.5, 0}, {0, 1, 0}, {-1, 0, 0}, 1.5, 0.5, kPi, 2 * kPi));
}

// The half disc of radius 1 right of the y axis, its diameter on the axis.
Curves halfDisc()
{
    Curves c;
    // Starts at (0, -1), passes (1, 0) and ends at (0, 1). Both ends lie on the axis, so a full
    // turn leaves no circles there and the result is a whole sphere.
    c.add(new KaGeCircArc3d({0, 0, 0}, {0, 0, 1}, {0, -1, 0}, 1, 0, kPi));
    c.line({0, 1, 0}, {0, -1, 0});
    return c;
}

// A spline from (0, -1) out to x = 1.5 and back to (0, 1), closed along the y axis.
Curves splineHalfDisc()
{
    // Four equal knots at each end make the cubic start and end exactly on its outer control
    // points, which lie on the y axis. At the middle, x = 2 * 3/8 + 2 * 3/8 = 1.5.
    const double knots[] = {0, 0, 0, 0, 1, 1, 1, 1};
    KaArray<KaGePoint3d> points;
    for (const KaGePoint3d& p :
         {KaGePoint3d(0, -1, 0), KaGePoint3d(2, -1, 0), KaGePoint3d(2, 1, 0), KaGePoint3d(0, 1, 0)})
        points.push_back(p);
    Curves c;
    c.add(new KaGeNurbCurve3d(3, KaGeKnotVector(8, knots), points));
    c.line({0, 1, 0}, {0, -1, 0});
    return c;
}

// The quarter disc of radius 1 about the origin right of the y axis and above the x axis.
Curves quarterDisc()
{
    Curves c;
    c.line({0, 0, 0}, {1, 0, 0});
    // A quarter of the circle from (1, 0) to (0, 1). Only its upper end is on the axis, so a full
    // turn keeps one circle, at the flat base.
    c.add(new KaGeCircArc3d({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 1, 0, kPi / 2));
    c.line({0, 1, 0}, {0, 0, 0});
    return c;
}

// A parabola from (1, -1) to (1, 1) that touches the y axis at the origin, closed by a line.
Curves touchingSpline()
{
    const double knots[] = {0, 0, 0, 1, 1, 1};
    KaArray<KaGePoint3d> points;
    // With these points x = (1 - 2t)^2 and y = 2t - 1, that is x = y^2. The curve meets the axis
    // at t = 0.5, inside the edge and not at a vertex, so revolving has to split it there.
    for (const KaGePoint3d& p : {KaGePoint3d(1, -1, 0), KaGePoint3d(-1, 0, 0), KaGePoint3d(1, 1, 0)})
        points.push_back(p);
    Curves c;
    c.add(new KaGeNurbCurve3d(2, KaGeKnotVector(6, knots), points));
    c.line({1, 1, 0}, {1, -1, 0});
    return c;
}

// A quartic from (0.5625, -1) to (0.5625, 1) that touches the y axis twice, at y = -0.5 and 0.5, and
// comes off it between; closed by a line.
Curves twiceTouchingSpline()
{
    const double knots[] = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1};
    // The control values of x = (y^2 - 0.25)^2. It is 0.5625 at y = -1 and 1, zero at y = -0.5 and
    // 0.5, and 0.0625 at y = 0.
    const double x[] = {0.5625, -0.9375, 59.0 / 48, -0.9375, 0.5625};
    KaArray<KaGePoint3d> points;
    // Evenly spaced y values make y = 2t - 1 linear in the parameter, so the touching points fall
    // at t = 0.25 and t = 0.75.
    for (int i = 0; i < 5; ++i)
        points.push_back(KaGePoint3d(x[i], -1 + 0.5 * i, 0));
    Curves c;
    c.add(new KaGeNurbCurve3d(4, KaGeKnotVector(10, knots), points));
    c.line({0.5625, 1, 0}, {0.5625, -1, 0});
    return c;
}

// The left half of the circle of radius 1 about (1, 0), which touches the y axis in its middle.
Curves touchingArc()
{
    Curves c;
    // The normal -z takes the arc from (1, -1) through the origin to (1, 1). It touches the axis
    // at its middle, the analytic counterpart of touchingSpline.
    c.add(new KaGeCircArc3d({1, 0, 0}, {0, 0, -1}, {0, -1, 0}, 1, 0, kPi));
    c.line({1, 1, 0}, {1, -1, 0});
    return c;
}

// A trapezoid off the y axis whose outer side leans in.
Curves trapezoid()
{
    Curves c;
    // The slanted side from (3, 0) to (2, 2) sweeps a cone, next to the flat rings and the
    // cylinder from the other sides.
    c.line({1, 0, 0}, {3, 0, 0}).line({3, 0, 0}, {2, 2, 0}).line({2, 2, 0}, {1, 2, 0});
    c.line({1, 2, 0}, {1, 0, 0});
    return c;
}

// An arc about (-0.5, 0) of radius 1.5, right of the y axis, closed along it: its centre lies across the
// axis.
Curves lemonArc()
{
    // The arc meets the axis where x = 0, so y^2 = 1.5^2 - 0.5^2 = 2. The half angle is that of
    // the point (0, sqrt 2) seen from the centre, 0.5 to the right and sqrt 2 up.
    const double end = std::sqrt(2.0);
    const double half = std::atan2(end, 0.5);
    Curves c;
    c.add(new KaGeCircArc3d({-0.5, 0, 0}, {0, 0, 1}, {1, 0, 0}, 1.5, -half, half));
    c.line({0, end, 0}, {0, -end, 0});
    return c;
}

// A right triangle with its leg from (0, 0) to (0, 2) on the y axis.
Curves triangle()
{
    Curves c;
    c.line({0, 0, 0}, {1, 0, 0}).line({1, 0, 0}, {0, 2, 0});
    c.line({0, 2, 0}, {0, 0, 0});
    return c;
}

// Returns void because the fatal assertions of the test library can only be used in functions that
// do. A failure leaves this function but not its caller.
void readProfile(File& file, const std::string& text)
{
    ASSERT_TRUE(readModel(file, text));
}

// Builds the profile from curves in place of model text; the same rule on the return type holds as
// for readProfile.
void makeProfile(File& file, const Curves& curves)
{
    ASSERT_TRUE(file.CreateFromCurves(curves.list));
}

// Unit vectors, as a Revolved needs for its axis and start direction. Most cases turn about y and
// start towards x.
const KaGeVector3d kY{0, 1, 0};
const KaGeVector3d kX{1, 0, 0};

// The angle and axis go to Revolve, while the solid repeats them for insideOf. The two must
// describe the same body, or the check steps to the wrong side of a face.
struct RevolveCase {
    const char* name;
    std::function<void(File&)> profile;
    KaGePoint3d axisPoint;
    KaGeVector3d axis;
    double angle;
    BodyCounts counts;
    Revolved solid;
};

// Goes through the file's whole list of records and not down from the body, so records that are no
// longer attached to the body are counted too.
template <class T>
std::size_t recordsOf(const File& file)
{
    std::size_t n = 0;
    for (ACIS::ENTITY* entity : file.entities())
        n += ACIS::entity_cast<T>(entity) != nullptr;
    return n;
}

// Runs one case in its own file. The assertion on Revolve ends the case early, since the later
// checks mean nothing without a solid; the counts come first because a wrong topology is the
// easiest failure to read.
void expectSoundSolid(const RevolveCase& c)
{
    File file;
    c.profile(file);
    ASSERT_TRUE(file.Revolve(c.axisPoint, c.axis, c.angle, false));
    EXPECT_EQ(countsOf(file), c.counts);
    expectSoundAndRoundTrips(file);
    expectEdgesOnVerticesAndFaces(file, insideOf(c.solid));
}

TEST(Revolve, MakesSoundOutwardSolids)
{
    // Both helpers return a function that fills a file later, once the case runs. They capture by
    // copy, as their parameters are gone by then.
    const auto text = [](std::string t) { return [t](File& f) { readProfile(f, t); }; };
    const auto curves = [](Curves (*make)()) { return [make](File& f) { makeProfile(f, make()); }; };
    // Three parallel axes. The disc has radius 1 about the origin, so the axis through -1 touches
    // it and the one through -2 passes clear of it.
    const KaGePoint3d left(-1, 0, 0), origin(0, 0, 0), far(-2, 0, 0);
    const Revolved offAxis{left, kY, kX, 2 * kPi, 2, 1.5};
    const Revolved onAxis{origin, kY, kX, kPi / 2, 1, 1.5};
    const Revolved holed{left, kY, kX, 2 * kPi, 2, 1.5, 2, 1.5, 0.5};
    const Revolved ring{origin, kY, kX, 2 * kPi, 1.5, 1.5};
    // Counts are faces, edges, vertices. A quarter turn of the rectangle off the axis has 4 swept
    // faces and 2 caps, 4 + 4 + 4 edges and 2 * 4 vertices: 6, 12, 8. With a side on the axis that
    // side sweeps no face and the caps share it, which leaves 5, 9, 6. A full turn has no caps. A
    // side that touches the axis is split there: touchingArc gives two swept faces, and the
    // closing line a third.
    const RevolveCase cases[] = {
        {"rectangle off the axis, full turn", text(rectangle()), left, kY, 2 * kPi, {4, 4, 4}, offAxis},
        {"the same about the axis turned round", text(rectangle()), left, -kY, 2 * kPi, {4, 4, 4}, offAxis},
        // The axis is projected into the profile's plane.
        {"the same about an axis off the plane",
         text(rectangle()),
         {-1, 0, 5},
         {0, 1, 1},
         2 * kPi,
         {4, 4, 4},
         offAxis},
        {"rectangle on the axis, quarter turn", text(rectangle()), origin, kY, kPi / 2, {5, 9, 6}, onAxis},
        {"the same, backwards",
         text(rectangle()),
         origin,
         kY,
         -kPi / 2,
         {5, 9, 6},
         {origin, kY, kX, -kPi / 2, 1, 1.5}},
        {"the same about the axis turned round",
         text(rectangle()),
         origin,
         -kY,
         kPi / 2,
         {5, 9, 6},
         {origin, -kY, kX, kPi / 2, 1, -1.5}},
        {"rectangle off the axis, quarter turn",
         text(rectangle()),
         left,
         kY,
         kPi / 2,
         {6, 12, 8},
         {left, kY, kX, kPi / 2, 2, 1.5}},
        {"a hole, full turn", text(rectangleWithHole()), left, kY, 2 * kPi, {5, 4, 4}, holed},
        {"a hole, quarter turn",
         text(rectangleWithHole()),
         left,
         kY,
         kPi / 2,
         {7, 14, 10},
         {left, kY, kX, kPi / 2, 2, 1.5, 2, 1.5, 0.5}},
        {"disc, full turn", text(disc()), far, kY, 2 * kPi, {1, 0, 0}, {far, kY, kX, 2 * kPi, 2, 0}},
        {"disc touching the axis, full turn",
         text(disc()),
         left,
         kY,
         2 * kPi,
         {1, 0, 0},
         {left, kY, kX, 2 * kPi, 1, 0}},
        {"disc touching the axis, quarter turn",
         text(disc()),
         left,
         kY,
         kPi / 2,
         {3, 2, 1},
         {left, kY, kX, kPi / 2, 1, 0}},
        {"disc, quarter turn", text(disc()), far, kY, kPi / 2, {3, 2, 2}, {far, kY, kX, kPi / 2, 2, 0}},
        {"half disc, full turn",
         curves(halfDisc),
         origin,
         kY,
         2 * kPi,
         {1, 0, 0},
         {origin, kY, kX, 2 * kPi, 0.4, 0}},
        {"half disc, half turn", curves(halfDisc), origin, kY, kPi, {3, 3, 2}, {origin, kY, kX, kPi, 0.4, 0}},
        {"quarter disc, full turn",
         curves(quarterDisc),
         origin,
         kY,
         2 * kPi,
         {2, 1, 1},
         {origin, kY, kX, 2 * kPi, 0.4, 0.4}},
        {"quarter disc, quarter turn",
         curves(quarterDisc),
         origin,
         kY,
         kPi / 2,
         {4, 6, 4},
         {origin, kY, kX, kPi / 2, 0.4, 0.4}},
        {"triangle, full turn",
         curves(triangle),
         origin,
         kY,
         2 * kPi,
         {2, 2, 2},
         {origin, kY, kX, 2 * kPi, 0.3, 0.5}},
        {"triangle, quarter turn",
         curves(triangle),
         origin,
         kY,
         kPi / 2,
         {4, 6, 4},
         {origin, kY, kX, kPi / 2, 0.3, 0.5}},
        {"bulged ring, full turn",
         curves(bulgedRing),
         origin,
         kY,
         2 * kPi,
         {4, 4, 4},
         {origin, kY, kX, 2 * kPi, 1.5, 1}},
        {"bulged ring, quarter turn",
         curves(bulgedRing),
         origin,
         kY,
         kPi / 2,
         {6, 12, 8},
         {origin, kY, kX, kPi / 2, 1.5, 1}},
        {"dented ring, full turn",
         curves(dentedRing),
         origin,
         kY,
         2 * kPi,
         {4, 4, 4},
         {origin, kY, kX, 2 * kPi, 1.3, 1}},
        {"dented ring, quarter turn",
         curves(dentedRing),
         origin,
         kY,
         kPi / 2,
         {6, 12, 8},
         {origin, kY, kX, kPi / 2, 1.3, 1}},
        {"trapezoid, quarter turn",
         curves(trapezoid),
         origin,
         kY,
         kPi / 2,
         {6, 12, 8},
         {origin, kY, kX, kPi / 2, 1.75, 1}},
        {"trapezoid, full turn",
         curves(trapezoid),
         origin,
         kY,
         2 * kPi,
         {4, 4, 4},
         {origin, kY, kX, 2 * kPi, 1.75, 1}},
        {"arc about a centre across the axis, full turn",
         curves(lemonArc),
         origin,
         kY,
         2 * kPi,
         {1, 2, 2},
         {origin, kY, kX, 2 * kPi, 0.4, 0}},
        {"the same, quarter turn",
         curves(lemonArc),
         origin,
         kY,
         kPi / 2,
         {3, 3, 2},
         {origin, kY, kX, kPi / 2, 0.4, 0}},
        {"arc touching the axis",
         curves(touchingArc),
         origin,
         kY,
         2 * kPi,
         {3, 4, 4},
         {origin, kY, kX, 2 * kPi, 0.6, 0}},
        {"spline side, full turn", curves(splineSided), origin, kY, 2 * kPi, {4, 5, 4}, ring},
        {"spline side, quarter turn",
         curves(splineSided),
         origin,
         kY,
         kPi / 2,
         {6, 12, 8},
         {origin, kY, kX, kPi / 2, 1.5, 1.5}},
        {"spline touching the axis",
         curves(touchingSpline),
         origin,
         kY,
         2 * kPi,
         {3, 4, 4},
         {origin, kY, kX, 2 * kPi, 0.8, 0}},
        {"spline touching the axis twice",
         curves(twiceTouchingSpline),
         origin,
         kY,
         2 * kPi,
         {4, 5, 6},
         {origin, kY, kX, 2 * kPi, 0.4, 0}},
        // Its coedges run against their edges: each crossing splits the piece that holds it.
        {"the same, turned over",
         [](File& f) {
             makeProfile(f, twiceTouchingSpline());
             // The profile is a single face, so the first face of the first shell is the whole of
             // it.
             f.reverseRegion(f.GetBody()->GetLump()->GetShell()->GetFace());
         },
         origin,
         kY,
         2 * kPi,
         {4, 5, 6},
         {origin, kY, kX, 2 * kPi, 0.4, 0}},
        {"the same, quarter turn",
         curves(twiceTouchingSpline),
         origin,
         kY,
         kPi / 2,
         {6, 10, 6},
         {origin, kY, kX, kPi / 2, 0.4, 0}},
        {"spline from the axis to the axis",
         curves(splineHalfDisc),
         origin,
         kY,
         2 * kPi,
         {1, 1, 2},
         {origin, kY, kX, 2 * kPi, 0.5, 0}},
        {"elliptical side, full turn", curves(ellipseSided), origin, kY, 2 * kPi, {4, 5, 4}, ring},
        {"elliptical side, quarter turn",
         curves(ellipseSided),
         origin,
         kY,
         kPi / 2,
         {6, 12, 8},
         {origin, kY, kX, kPi / 2, 1.5, 1.5}},
    };
    for (const RevolveCase& c : cases) {
        // Names the case in failure messages, as the checks sit in shared helpers whose positions
        // alone would not tell which row failed.
        SCOPED_TRACE(c.name);
        // An exception counts as a failure of this case only, and the loop goes on to the next
        // one.
        EXPECT_NO_THROW(expectSoundSolid(c));
    }
}

TEST(Revolve, AnglesNearAFullTurnMakeOne)
{
    // Two angles fall short of a full turn by 5e-7, one of them backwards, and 7.0 goes beyond 2
    // pi, about 6.283. The result must be the closed ring with 4, 4, 4 and not the capped piece
    // with 6, 12, 8.
    for (const double angle : {2 * kPi - 5e-7, 7.0, -2 * kPi + 5e-7}) {
        SCOPED_TRACE(angle);
        File file;
        ASSERT_TRUE(readModel(file, rectangle()));
        ASSERT_TRUE(file.Revolve({-1, 0, 0}, kY, angle, false));
        EXPECT_EQ(countsOf(file), (BodyCounts{4, 4, 4}));
        // Only the new body's records are left.
        EXPECT_EQ(recordsOf<ACIS::Body>(file), 1u);
        // A closed ring needs one vertex for each corner of the rectangle; a second set from an
        // end cap would make eight.
        EXPECT_EQ(recordsOf<ACIS::Vertex>(file), 4u);
    }
}

// A body of one lump for each 2 x 3 rectangle in the plane z = 0 whose left side is at one of `lefts`.
std::string rectangleLumps(const std::vector<double>& lefts)
{
    // One lump takes 25 records: lump, shell, face, loop and plane, then four each of coedges,
    // edges, vertices, lines and points. References are positions in the file, so the order of the
    // appends below must match the offsets from b.
    constexpr int kPerLump = 25;
    // Writes a reference to a record; -1 stands for none.
    const auto ref = [](int k) { return " $" + std::to_string(k); };
    const auto num = [](double v) { return " " + std::to_string(v); };
    std::string records = "body $-1 -1 $-1 $1 $-1 $-1 #\n";
    for (std::size_t k = 0; k < lefts.size(); ++k) {
        // Record 0 is the body, so the first lump sits at 1 and the second at 26.
        const int b = 1 + kPerLump * static_cast<int>(k);
        const double x = lefts[k];
        const double corners[4][2] = {{x, 0}, {x + 2, 0}, {x + 2, 3}, {x, 3}};
        // Unit directions, so the parameter along each line is a length: corner (x, 0) plus 2 *
        // (1, 0) is the next corner (x + 2, 0). The edges can then use the side lengths as their
        // end parameters.
        const double directions[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        const double lengths[4] = {2, 3, 2, 3};
        // Lumps form a chain. With two of them the first refers to record 26 and the second, being
        // the last, to none.
        records += "lump $-1 -1 $-1" + ref(k + 1 < lefts.size() ? b + kPerLump : -1) + ref(b + 1) + " $0 #\n";
        records += "shell $-1 -1 $-1 $-1 $-1" + ref(b + 2) + " $-1" + ref(b) + " #\n";
        records +=
            "face $-1 -1 $-1 $-1" + ref(b + 3) + ref(b + 1) + " $-1" + ref(b + 4) + " forward single #\n";
        records += "loop $-1 -1 $-1 $-1" + ref(b + 5) + ref(b + 2) + " #\n";
        records += "plane-surface $-1 -1 $-1" + num(x) + " 0 0 0 0 1 1 0 0 forward_v I I I I #\n";
        // The coedges form a ring: number 0 has number 1 as next and number 3 as previous, with (i
        // + 3) % 4 standing for i - 1 without going negative.
        for (int i = 0; i < 4; ++i)
            records += "coedge $-1 -1 $-1" + ref(b + 5 + (i + 1) % 4) + ref(b + 5 + (i + 3) % 4) + " $-1" +
                       ref(b + 9 + i) + " forward" + ref(b + 3) + " $-1 #\n";
        // Edge i goes from vertex i at parameter 0 to vertex i + 1 at the side's length; the last
        // one wraps round to vertex 0.
        for (int i = 0; i < 4; ++i)
            records += "edge $-1 -1 $-1" + ref(b + 13 + i) + " 0" + ref(b + 13 + (i + 1) % 4) +
                       num(lengths[i]) + ref(b + 5 + i) + ref(b + 17 + i) + " forward @7 unknown #\n";
        for (int i = 0; i < 4; ++i)
            records += "vertex $-1 -1 $-1" + ref(b + 9 + i) + ref(b + 21 + i) + " #\n";
        for (int i = 0; i < 4; ++i)
            records += "straight-curve $-1 -1 $-1" + num(corners[i][0]) + num(corners[i][1]) + " 0" +
                       num(directions[i][0]) + num(directions[i][1]) + " 0 I I #\n";
        for (int i = 0; i < 4; ++i)
            records += "point $-1 -1 $-1" + num(corners[i][0]) + num(corners[i][1]) + " 0 #\n";
    }
    // The header states the number of records, which is the body plus 25 for each lump: 51 for
    // two.
    return "700 " + std::to_string(1 + kPerLump * lefts.size()) +
           " 1 0 \n@4 test @12 ACIS 7.00 NT @24 Thu Jan 01 00:00:00 2004 \n1 9.9999999999999995e-07 1e-10 "
           "\n" +
           records;
}

TEST(Revolve, TurnsEachLump)
{
    const KaGePoint3d left(-1, 0, 0);
    // Twice the counts of a single rectangle: 2 * (4, 4, 4) for the full turn and 2 * (6, 12, 8)
    // for the quarter turn backwards.
    for (const auto& [angle, counts] :
         {std::pair{2 * kPi, BodyCounts{8, 8, 8}}, std::pair{-kPi / 2, BodyCounts{12, 24, 16}}}) {
        SCOPED_TRACE(angle);
        File file;
        ASSERT_TRUE(readModel(file, rectangleLumps({0, 3})));
        ASSERT_TRUE(file.Revolve(left, kY, angle, false));
        EXPECT_EQ(countsOf(file), counts);
        expectSoundAndRoundTrips(file);
        // The rectangles span x from 0 to 2 and from 3 to 5. Seen from the axis at x = -1 their
        // middles are at distances 2 and 5.
        const InsidePoint inner = insideOf({left, kY, kX, angle, 2, 1.5});
        const InsidePoint outer = insideOf({left, kY, kX, angle, 5, 1.5});
        // The solids reach from 1 to 3 and from 4 to 6 off the axis, so 3.5 lies in the gap and
        // tells which solid a boundary point belongs to.
        expectEdgesOnVerticesAndFaces(
            file, [&](const KaGePoint3d& p) { return std::hypot(p.x + 1, p.z) < 3.5 ? inner(p) : outer(p); });
    }
}

// Turns a thrown SCException into its code, so that a refusal can be compared like a value. Other
// kinds of exception pass through and fail the test.
ACIS::SCError errorOf(const std::function<void()>& job)
{
    try {
        job();
    } catch (const ACIS::SCException& error) {
        return error.code;
    }
    return ACIS::eNoErrors;
}

TEST(Revolve, SweepsASplineEdgeIntoARotationSurface)
{
    File file;
    makeProfile(file, splineSided());
    ACIS::Coedge* spline = nullptr;
    // Looks for the coedge on the spline side by the type of its edge's curve; the assertion after
    // the loop stops the test if there is none.
    for (ACIS::ENTITY* entity : file.entities())
        if (auto* c = ACIS::entity_cast<ACIS::Coedge>(entity); c && c->GetEdge()->GetCurveType() == 42)
            spline = c;
    ASSERT_TRUE(spline);
    using ACIS::Rot_spl_sur;
    const KaGePoint3d origin(0, 0, 0);
    // Each pair spoils one argument: an angle of almost nothing with a good axis, then a good
    // angle with an axis of no length.
    for (const auto& refused : {std::pair{1e-11, kY}, std::pair{kPi, KaGeVector3d(0, 0, 0)}})
        EXPECT_EQ(
            errorOf([&] { Rot_spl_sur::CreateRotSplSur(spline, origin, refused.second, refused.first); }),
            ACIS::eInvalidData);
    EXPECT_EQ(errorOf([&] { Rot_spl_sur::CreateRotSplSur(nullptr, origin, kY, kPi); }), ACIS::eInvalidData);

    // The axis is given at twice unit length, and the check on axisDirection below shows that the
    // surface keeps it normalised.
    const Rot_spl_sur* full = Rot_spl_sur::CreateRotSplSur(spline, origin, kY * 2, 2 * kPi);
    EXPECT_EQ(full->vClosure().value(), 2);
    EXPECT_EQ(full->uClosure().value(), 0);
    EXPECT_EQ(full->axisDirection(), kY);
    // Here 1e-9 short of a full turn already gives an open surface that keeps its exact angle,
    // whereas File::Revolve closes a turn that is 5e-7 short.
    const Rot_spl_sur* almost = Rot_spl_sur::CreateRotSplSur(spline, origin, kY, 2 * kPi - 1e-9);
    EXPECT_EQ(almost->vClosure().value(), 0);
    EXPECT_EQ(almost->GetVInterval().upperBound(), 2 * kPi - 1e-9);
    // The partner runs against the curve: the mirrored range and the other sense.
    const Rot_spl_sur* against = Rot_spl_sur::CreateRotSplSur(spline->Copy(1), origin, kY, kPi);
    const ACIS::AUXInterval& u = full->GetUInterval();
    const ACIS::AUXInterval& mirrored = against->GetUInterval();
    // A range from a to b on the curve becomes -b to -a when it is run the other way.
    EXPECT_DOUBLE_EQ(mirrored.lowerBound(), -u.upperBound());
    EXPECT_DOUBLE_EQ(mirrored.upperBound(), -u.lowerBound());
    const auto* profile = dynamic_cast<const ACIS::IntcurveDef*>(against->profile());
    ASSERT_TRUE(profile);
    EXPECT_NE(profile->reversed(), dynamic_cast<const ACIS::IntcurveDef*>(full->profile())->reversed());
}

TEST(Revolve, AFullTurnLeavesOnlyTheNewBody)
{
    File file;
    ASSERT_TRUE(readModel(file, rectangle()));
    file.SetColor(0x102030, 3, ACIS::kAllColors, false);
    // Makes sure that colouring left attributes behind; without them the zero count after the turn
    // would prove nothing.
    ASSERT_GT(recordsOf<ACIS::Attrib>(file), 0u);
    ASSERT_TRUE(file.Revolve({-1, 0, 0}, kY, 2 * kPi, false));
    EXPECT_EQ(recordsOf<ACIS::Attrib>(file), 0u);
    EXPECT_EQ(recordsOf<ACIS::Body>(file), 1u);
    expectSoundAndRoundTrips(file);
}

// A circle off the axis sweeps one torus about the circle's foot, along the axis and with the torus's
// own reference direction: for the y axis that is -x, by the arbitrary axis rule.
TEST(Revolve, AFullTurnOfACircleIsOneTorusAboutItsFoot)
{
    File file;
    ASSERT_TRUE(readModel(file, disc()));
    ASSERT_TRUE(file.Revolve({-2, 0, 0}, kY, 2 * kPi, false));
    const std::string written = writeModel(file, 700);
    // Reads the surface back from the written text, from its type name up to the closing mark. The
    // circle of radius 1 lies 2 away from the axis, hence the radii 2 and 1 about the foot (-2, 0,
    // 0).
    const std::size_t at = written.find("torus-surface");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(written.substr(at, written.find('#', at) - at + 1),
              "torus-surface $-1 -1 $-1 -2 0 0 0 1 0 2 1 -1 0 0 forward_v I I I I #");
}

TEST(Revolve, CapsShareWhatLiesOnTheAxis)
{
    File file;
    ASSERT_TRUE(readModel(file, rectangle()));
    ASSERT_TRUE(file.Revolve({0, 0, 0}, kY, kPi / 2, false));
    // The end cap's two vertices, their points and the edge on the axis are gone.
    EXPECT_EQ(recordsOf<ACIS::Vertex>(file), 6u);
    EXPECT_EQ(recordsOf<ACIS::Point>(file), 6u);
    // Four edges in each cap less the shared one make 7, and the two corners off the axis add an
    // arc each.
    EXPECT_EQ(recordsOf<ACIS::Edge>(file), 9u);

    // A circle touching the axis closes there, on one new vertex, in both caps; the attribute of its
    // former vertex goes with it.
    File touching;
    ASSERT_TRUE(readModel(touching, disc()));
    // Gives the circle's vertex an attribute, so that the count of zero below shows it was removed
    // together with its vertex.
    for (ACIS::ENTITY* entity : touching.entities())
        if (auto* vertex = ACIS::entity_cast<ACIS::Vertex>(entity))
            vertex->AddAttrib(new ACIS::Attrib_Vertedge(&touching));
    ASSERT_TRUE(touching.Revolve({-1, 0, 0}, kY, kPi / 2, false));
    EXPECT_EQ(recordsOf<ACIS::Vertex>(touching), 1u);
    EXPECT_EQ(recordsOf<ACIS::Point>(touching), 1u);
    EXPECT_EQ(recordsOf<ACIS::Attrib>(touching), 0u);
    expectSoundAndRoundTrips(touching);
}

TEST(Revolve, RefusesBeforeChangingAnything)
{
    struct Refusal {
        const char* name;
        std::string model;
        KaGeVector3d axis;
        double angle;
    };
    // The names are bound by position and must follow the order in which damagedRectangles returns
    // its models.
    const auto [edgeWithoutCurve, withoutLoops, edgeWithoutEnd, vertexWithoutPoint] = damagedRectangles();
    const Refusal refusals[] = {
        {"vertex without point", vertexWithoutPoint, kY, kPi},
        {"edge without start", edgeWithoutEnd, kY, kPi},
        {"angle too small", rectangle(), kY, 5e-7},
        {"axis across the plane", rectangle(), {0, 0, 1}, kPi},
        {"no body", "", kY, kPi},
        {"edge without curve", edgeWithoutCurve, kY, kPi},
        {"face without loops", withoutLoops, kY, kPi},
        // Straight edges across the axis are not split, so nothing changes.
        {"profile across the axis", rectangle(), kY, kPi},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        File file;
        // An empty text stands for a file that is never read into, which gives the case without a
        // body.
        if (!r.model.empty()) {
            ASSERT_TRUE(readModel(file, r.model));
        }
        // The state is compared as written text, which covers changes in the records and their
        // links that mere counts would miss.
        const std::string before = writeModel(file, 700);
        // The axis point lies in the middle of the rectangle's width, so an axis along y cuts the
        // profile in two, as the last case needs.
        EXPECT_FALSE(file.Revolve({1, 0, 0}, r.axis, r.angle, false));
        EXPECT_EQ(undated(writeModel(file, 700)), undated(before));
    }
    // A solid body is no flat profile; the turn must be refused and the sphere left as it was.
    File sphere;
    sphere.CreateSphere(1);
    const std::string before = writeModel(sphere, 700);
    EXPECT_FALSE(sphere.Revolve({0, 0, 0}, kY, kPi, false));
    EXPECT_EQ(undated(writeModel(sphere, 700)), undated(before));

    // A loop whose last coedge leads back into the middle of the ring, about an axis beside it.
    std::string open = rectangle();
    // Changes the next link of one coedge from record 6 to 7 and keeps the length of the text. If
    // the wanted text were absent, replace would throw and not pass silently.
    open.replace(open.find("coedge $-1 -1 $-1 $6 $8"), 23, "coedge $-1 -1 $-1 $7 $8");
    for (const double angle : {kPi / 2, 2 * kPi}) {
        File damaged;
        ASSERT_TRUE(readModel(damaged, open));
        // Taken from the model once read and not from the input text, so both sides of the
        // comparison come from the same writer.
        const std::string text = writeModel(damaged, 700);
        EXPECT_FALSE(damaged.Revolve({-1, 0, 0}, kY, angle, false));
        EXPECT_EQ(undated(writeModel(damaged, 700)), undated(text));
    }
}

} // namespace
} // namespace test
