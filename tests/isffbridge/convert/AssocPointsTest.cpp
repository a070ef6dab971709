/*
 * Builds small element lists in memory and checks that an associative point, which names a target
 * element by id and says where on it to look, resolves to the expected coordinates. The fixture's
 * shape and arc add records and tag them with ids, while the free functions below it fill in
 * points by association type. resolve wraps such a point in a vertex and passes it to a context
 * shared by the whole test. Elements must be in the list before the first resolve, since that call
 * creates the context over the list.
 */
#include "host/root/KaError.h"
#include "isffbridge/convert/DG7Context.h"
#include "isffbridge/isff/Arc.h"
#include "isffbridge/isff/Cell.h"
#include "isffbridge/isff/Dimension.h"
#include "isffbridge/isff/MultiLine.h"
#include "isffbridge/isff/RecHeader.h"
#include "isffbridge/isff/Shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using Dgn7to8::DG7Context;
constexpr double kPi = std::numbers::pi;

// A design built in memory: elements with association ids, and the context that resolves points on them.
class AssocPoints : public testing::Test {
protected:
    // Adds an element made of vertices to the top-level list, or to `list` when given, which is
    // how a chain receives its components. The type must be one whose entity is an I_dgShape,
    // because the cast result is used unchecked.
    I_dgRecHeader* shape(unsigned type, AssociationId id, const std::vector<HN_VERTEX>& points,
                         I_dgRecordsList* list = nullptr)
    {
        I_dgRecHeader* record =
            (list ? list : &records_)->Create(static_cast<KaDgElement::ElementTypes>(type), 1);
        auto* entity = dynamic_cast<I_dgShape*>(record->GetEntityItf());
        entity->SetPointsCount(static_cast<int>(points.size()));
        for (std::size_t i = 0; i < points.size(); ++i)
            entity->SetPointAt(static_cast<int>(i), points[i]);
        setId(record, id);
        return record;
    }

    // Angles are in radians. A `minor` of 0 stands for a circle and copies the major radius, so
    // only the ellipse case passes its own value.
    I_dgRecHeader* arc(AssociationId id, HN_VERTEX centre, double radius, double start, double sweep,
                       I_dgRecordsList* list = nullptr, unsigned type = KaDgElement::kArc, double minor = 0)
    {
        I_dgRecHeader* record =
            (list ? list : &records_)->Create(static_cast<KaDgElement::ElementTypes>(type), 1);
        auto* entity = dynamic_cast<I_dgArc*>(record->GetEntityItf());
        entity->SetCenter(centre);
        entity->SetRadiusMajor(radius);
        entity->SetRadiusMinor(minor > 0 ? minor : radius);
        entity->SetStartAngle(start);
        entity->SetSweepAngle(sweep);
        setId(record, id);
        return record;
    }

    static void setId(I_dgRecHeader* record, AssociationId id)
    {
        // Id 0 means the record gets no association id, as for components that are reached only
        // through their chain.
        if (id != 0)
            record->GetElemHeaderItf()->GetDispElemHeaderItf()->SetAssocID(id);
    }

    KaGePoint3d resolve(const HN_ASSOC_POINT& point) { return context().GetAbsoluteVertex(vertex(point), 1); }

    static HN_VERTEX_A vertex(const HN_ASSOC_POINT& point)
    {
        HN_VERTEX_A result;
        // No expected result contains 99, so a resolver that fell back on these coordinates would
        // fail the comparison.
        result.x = result.y = result.z = 99; // a cached copy that must not be used
        result.assoc = point;
        return result;
    }

    DG7Context& context()
    {
        if (!context_)
            context_ = std::make_unique<DG7Context>(&records_);
        return *context_;
    }

    CIsffRecordsList records_;
    // Declared after records_ so that it is destroyed first, while the list it was given a pointer
    // to still exists.
    std::unique_ptr<DG7Context> context_;
};

// Type 1: goes numerator/divisor of the way along the segment that starts at vertex `index`.
HN_ASSOC_POINT rational(AssociationId id, std::uint16_t index, std::uint16_t numerator, std::uint16_t divisor)
{
    HN_ASSOC_POINT point;
    point.assocType = 1, point.assocId = id;
    point.type1 = {index, numerator, divisor};
    return point;
}

// Type 4: the fraction counts from the middle of the segment, so 0 is the midpoint and -0.5 the
// start. With 0x80 set in the flags, the point is the indexed vertex itself and the fraction has
// no effect.
HN_ASSOC_POINT offset(AssociationId id, std::uint16_t flags, double fraction)
{
    HN_ASSOC_POINT point;
    point.assocType = 4, point.assocId = id;
    point.type4 = {flags, fraction};
    return point;
}

// Type 6: like type 1, but with the share of the segment given directly as a double.
HN_ASSOC_POINT fraction(AssociationId id, std::uint8_t index, double value)
{
    HN_ASSOC_POINT point;
    point.assocType = 6, point.assocId = id;
    point.type6 = {index, value};
    return point;
}

// Type 3: code 1 is the centre, 2 the start and 3 the end of the arc; code 0 takes the point at
// `angle`.
HN_ASSOC_POINT keyPoint(AssociationId id, std::int32_t code, double angle = 0)
{
    HN_ASSOC_POINT point;
    point.assocType = 3, point.assocId = id;
    point.type3 = {code, angle};
    return point;
}

// Type 8: the first element goes in the common id field and the second in the type's own data. The
// indexes pick the segment when an element has several.
HN_ASSOC_POINT intersection(AssociationId first, AssociationId second, std::uint8_t choice,
                            std::uint8_t firstIndex = 0, std::uint8_t secondIndex = 0)
{
    HN_ASSOC_POINT point;
    point.assocType = 8, point.assocId = first;
    point.type8 = {second, choice, firstIndex, secondIndex};
    return point;
}

// Type 7 needs nothing beyond the id; what counts as the origin depends on the kind of the target.
HN_ASSOC_POINT origin(AssociationId id)
{
    HN_ASSOC_POINT point;
    point.assocType = 7, point.assocId = id;
    return point;
}

void expectNear(const KaGePoint3d& actual, const KaGePoint3d& expected, double tolerance = 1e-6)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(AssocPoints, PointsOnSegmentsFollowTheirKindsIndexAndFraction)
{
    shape(KaDgElement::kLine, 1, {{2, 0, 0}, {12, 0, 0}});
    shape(KaDgElement::kLineString, 2, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    // Segment 1 of the line string runs from (10, 0) to (10, 10), so 3/10 of it gives (10, 3) and
    // a centred offset of 0 gives (10, 5).
    const struct {
        HN_ASSOC_POINT point;
        KaGePoint3d expected;
    } cases[] = {
        {rational(1, 0, 1, 2), {7, 0, 0}},
        {rational(1, 0, 1, 0), {2, 0, 0}}, // no fraction without a divisor
        {rational(2, 1, 3, 10), {10, 3, 0}},
        {fraction(2, 2, 0.7), {10, 10, 0}}, // the last vertex has no segment after it
        {fraction(2, 0, 0.25), {2.5, 0, 0}},
        {offset(2, 0x80 | 1, 0.3), {10, 0, 0}},
        {offset(2, 1, 0), {10, 5, 0}},
        {offset(2, 0, -0.5), {0, 0, 0}},
    };
    for (const auto& c : cases)
        expectNear(resolve(c.point), c.expected);
}

TEST_F(AssocPoints, PointsOnAMultilineTakeTheirKindsIndexAndItsRelativeVertices)
{
    auto& multiline = dynamic_cast<CIsffMultiLine&>(*records_.Create(KaDgElement::kMultiLine, 1));
    multiline.SetAssocID(3);
    multiline.SetPointsCount(3);
    // The absolute vertices are (10, 0), (20, 0) and (10, 10). Half of segment 0 is therefore (15,
    // 0) and half of segment 1 is (15, 5); taking the second vertex as absolute would give (10, 0)
    // and (10, 5).
    HN_VERTEX_A first, second, third;
    first.x = 10, second.x = 10, third.x = 10, third.y = 10;
    multiline.SetPointAt(0, first, 0);
    multiline.SetPointAt(1, second, 2); // relative to vertex 0: (20, 0, 0)
    multiline.SetPointAt(2, third, 0);
    expectNear(resolve(rational(3, 0, 1, 2)), {15, 0, 0});
    expectNear(resolve(fraction(3, 1, 0.5)), {15, 5, 0});
    expectNear(resolve(offset(3, 0x80 | 1, 0)), {20, 0, 0});
}

TEST_F(AssocPoints, KeyPointsOfAnArc)
{
    arc(5, {1, 2, 0}, 10, 0, kPi / 2);
    shape(KaDgElement::kLine, 6, {{0, 0, 0}, {1, 0, 0}});
    expectNear(resolve(keyPoint(5, 1)), {1, 2, 0});
    expectNear(resolve(keyPoint(5, 2)), {11, 2, 0});
    expectNear(resolve(keyPoint(5, 3)), {1, 12, 0});
    // The angle lies outside the quarter sweep and still resolves: 1 - 10 = -9 on the x axis.
    expectNear(resolve(keyPoint(5, 0, kPi)), {-9, 2, 0});
    expectNear(resolve(keyPoint(6, 1)), {0, 0, 0}); // a line has no key points
}

TEST_F(AssocPoints, MissingTargetsAndIdZeroAreErrorFive)
{
    // This line carries no id, so a point with id 0 must not find it.
    shape(KaDgElement::kLine, 0, {{0, 0, 0}, {10, 0, 0}});
    shape(KaDgElement::kLine, 3, {{0, 0, 0}, {10, 0, 0}});
    // In the last point the first element exists and only the second is missing, which has to fail
    // as well.
    for (const auto& point : {rational(0, 0, 1, 2), rational(4, 0, 1, 2), intersection(3, 4, 0)}) {
        try {
            resolve(point);
            ADD_FAILURE() << "resolved a point on a missing element";
        } catch (const KaError& error) {
            EXPECT_EQ(error.code(), eInvalidInput);
        }
    }
}

TEST_F(AssocPoints, LinesCrossLinesAndArcsWithTheChosenPoint)
{
    shape(KaDgElement::kLine, 1, {{0, 0, 0}, {10, 10, 0}});
    shape(KaDgElement::kLine, 2, {{0, 10, 0}, {10, 0, 0}});
    shape(KaDgElement::kLine, 3, {{0, 1, 0}, {10, 11, 0}});
    shape(KaDgElement::kLine, 4, {{-20, 0, 0}, {20, 0, 0}});
    shape(KaDgElement::kLine, 5, {{0, 0, 0}, {20, 0, 0}});
    shape(KaDgElement::kLine, 6, {{20, 0, 0}, {30, 0, 0}});
    shape(KaDgElement::kLineString, 7, {{-20, 0, 0}, {20, 0, 0}});
    arc(10, {0, 0, 0}, 10, 0, 2 * kPi);
    arc(11, {0, 0, 0}, 20, 0, 0, nullptr, KaDgElement::kEllipse, 10); // an ellipse stores no sweep
    const struct {
        HN_ASSOC_POINT point;
        KaGePoint3d expected;
    } cases[] = {
        {intersection(1, 2, 0), {5, 5, 0}},     {intersection(1, 3, 0), {0, 0, 0}}, // parallel
        {intersection(4, 10, 0), {-10, 0, 0}}, // larger angle from the major axis
        {intersection(4, 10, 1), {10, 0, 0}},   {intersection(10, 4, 1), {10, 0, 0}},
        {intersection(5, 10, 0), {10, 0, 0}},   // only one crossing lies on the segment
        {intersection(6, 10, 0), {0, 0, 0}},    // the crossings lie on the extension only
        {intersection(7, 10, 0, 1), {0, 0, 0}}, // the last vertex gives a segment of no length
        {intersection(4, 11, 1), {20, 0, 0}},
    };
    for (const auto& c : cases)
        expectNear(resolve(c.point), c.expected);
}

TEST_F(AssocPoints, TwoCirclesMeetWhereTheChoiceSays)
{
    arc(1, {0, 0, 0}, 10, 0, 2 * kPi);
    arc(2, {10, 0, 0}, 10, 0, 2 * kPi);
    // The second circle is a polygon of 282 sides, whose sides lie within 1e-3 of it.
    const double h = 10 * std::sin(kPi / 3), chord = 1e-3;
    // The centres are 10 apart, so the crossings lie at x = 5 and y = ±8.66. A side of the polygon
    // strays at most 10 * (1 - cos(pi / 282)), about 6.2e-4, from the circle, hence the wider
    // tolerance.
    expectNear(resolve(intersection(1, 2, 0)), {5, -h, 0}, chord);
    expectNear(resolve(intersection(1, 2, 1)), {5, h, 0}, chord);
}

TEST_F(AssocPoints, OriginsOfComplexElementsAreTheCornerOfTheirComponents)
{
    I_dgRecHeader* chain = records_.Create(KaDgElement::kComplexString, 1);
    setId(chain, 1);
    shape(KaDgElement::kLine, 0, {{5, 3, -1}, {8, 4, 2}}, chain->GetSubRecordsList());
    arc(0, {0, 0, 0}, 10, kPi / 2, kPi / 2, chain->GetSubRecordsList());
    // A complex shape without components has no corner to offer and resolves to (0, 0, 0).
    setId(records_.Create(KaDgElement::kComplexShape, 1), 2);
    // The first vertex is deliberately not the smallest, which tells a line string's origin apart
    // from the corner rule of complex elements.
    shape(KaDgElement::kLineString, 3, {{4, 4, 0}, {1, 1, 0}});
    // The arc is sampled at 90, 93, ... 177 degrees: its end point at 180 degrees is not among them.
    // The line bounds the chain too.
    expectNear(resolve(origin(1)), {10 * std::cos(kPi * 177 / 180), 10 * std::sin(kPi * 177 / 180), -1});
    expectNear(resolve(origin(2)), {0, 0, 0});
    expectNear(resolve(origin(3)), {4, 4, 0});
}

// The origin of a curve is its third vertex, and that of a line string its first; without them the
// point cannot be resolved, which costs a dimension its place and hides a tag.
TEST_F(AssocPoints, OriginsOfElementsWithoutTheirVertexCannotBeResolved)
{
    shape(KaDgElement::kCurve, 1, {{1, 1, 0}, {2, 2, 0}});
    shape(KaDgElement::kLineString, 2, {});
    I_dgRecHeader* chain = records_.Create(KaDgElement::kComplexString, 1);
    setId(chain, 3);
    // The chain itself is well formed; the failure of its one component must come out through it.
    shape(KaDgElement::kCurve, 0, {{1, 1, 0}, {2, 2, 0}}, chain->GetSubRecordsList());
    setId(records_.Create(KaDgElement::kDimension, 1), 4);
    for (const AssociationId id : {1u, 2u, 3u, 4u})
        EXPECT_THROW(resolve(origin(id)), KaError_InvalidIndex) << id;
}

TEST_F(AssocPoints, OriginsThatLeadBackToThemselvesEnd)
{
    // Makes a shared cell whose own origin is a point on another element. The target may be
    // created later, as cell 1 names 2 before 2 exists.
    auto placeAt = [this](AssociationId id, AssociationId target) {
        I_dgRecHeader* record = records_.Create(KaDgElement::kSharedCell, 1);
        setId(record, id);
        dynamic_cast<I_dgSharedCellInst*>(record->GetEntityItf())->SetOrigin(vertex(origin(target)), 1);
    };
    placeAt(1, 2);
    placeAt(2, 1);
    auto& dimension = dynamic_cast<CIsffDimension&>(*records_.Create(KaDgElement::kDimension, 1));
    dimension.SetAssocID(5);
    dimension.SetPointsCount(1);
    dimension.SetPointAt(0, vertex(origin(3)), 1);
    placeAt(3, 4);
    shape(KaDgElement::kLine, 4, {{7, 8, 9}, {1, 1, 1}});
    // Cells 1 and 2 refer to each other, so the lookup must stop by itself. The zero result also
    // shows that the cached 99s in their origins are not used.
    expectNear(resolve(origin(1)), {0, 0, 0});
    expectNear(resolve(origin(3)), {7, 8, 9});
    expectNear(resolve(origin(5)), {7, 8, 9}); // a dimension's origin is its first point
}

} // namespace
