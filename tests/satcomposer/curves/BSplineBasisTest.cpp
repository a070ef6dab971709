/*
 * Checks a B-spline basis class against values that can be worked out by hand. Small knot vectors
 * are wrapped in a quadratic basis, which is then queried for spans, function values, derivatives
 * and multiplicities, or changed by reversing, scaling and inserting. Failures are reported
 * through return values: -1 for a span, null for an array and -9999 for a knot outside the vector.
 */
#include "satcomposer/curves/BSplineBasisFcns.h"

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

using ACIS::SCc_BSplineBasisFcns;

namespace {

const std::vector<double> kBezier = {0, 0, 0, 1, 1, 1};
const std::vector<double> kDoubled = {0, 0, 0, 0.5, 0.5, 1, 1, 1};

// The first argument is the highest control point index n, not the count. A vector holds n + order
// + 1 knots, so with order 3 n is the size less 4: kBezier has 6 knots and n = 2, kDoubled has 8
// and n = 4.
SCc_BSplineBasisFcns quadratic(const std::vector<double>& knots)
{
    return SCc_BSplineBasisFcns(static_cast<int>(knots.size()) - 4, 3, knots.data());
}

std::vector<double> knotsOf(const SCc_BSplineBasisFcns& basis)
{
    return {basis.getKnots(), basis.getKnots() + basis.getNumberKnots()};
}

} // namespace

TEST(BSplineBasis, FindsSpansWithinTheRangeTolerance)
{
    struct Case {
        const std::vector<double>* knots;
        double u;
        int span;
    };
    // A parameter up to 5e-7 outside the range is still accepted, while 2e-6 outside gives -1. The
    // end 1.0 belongs to the last span that is not empty. At a doubled knot the later index
    // counts, so 0.5 gives 4, and 0.5 - 1e-7 is taken as being on the knot.
    const Case cases[] = {
        {&kBezier, 1.0, 2},         {&kBezier, 1.0 + 5e-7, 2},
        {&kBezier, 1.0 + 2e-6, -1}, {&kBezier, -5e-7, 2},
        {&kBezier, -2e-6, -1},      {&kDoubled, 0.5, 4},
        {&kDoubled, 0.5 - 1e-7, 4}, {&kDoubled, 0.4, 2},
        {&kDoubled, 0.75, 4},       {&kDoubled, std::numeric_limits<double>::quiet_NaN(), -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(quadratic(*c.knots).FindSpan(c.u), c.span) << c.u;
    }
}

TEST(BSplineBasis, FunctionsAndDerivativesMatchTheClosedForm)
{
    // On one quadratic Bezier span the functions are (1-u)^2, 2u(1-u), u^2.
    const SCc_BSplineBasisFcns basis = quadratic(kBezier);
    EXPECT_EQ(basis.Evaluate(0.5, nullptr), -1);
    for (double u : {0.0, 0.3, 1.0}) {
        double N[3];
        ASSERT_EQ(basis.Evaluate(u, N), 2);
        EXPECT_NEAR(N[0], (1 - u) * (1 - u), 1e-15);
        EXPECT_NEAR(N[1], 2 * u * (1 - u), 1e-15);
        EXPECT_NEAR(N[2], u * u, 1e-15);
        double** ders = nullptr;
        ASSERT_EQ(basis.DersBasisFunctions(u, 5, ders), 2); // clamped to the degree
        EXPECT_NEAR(ders[1][0], -2 * (1 - u), 1e-14);
        EXPECT_NEAR(ders[1][1], 2 - 4 * u, 1e-14);
        EXPECT_NEAR(ders[2][2], 2, 1e-14);
        ACIS::delete2DArrayD(ders);
        EXPECT_EQ(ders, nullptr);
    }
    double** none = nullptr;
    EXPECT_EQ(basis.DersBasisFunctions(3.0, 1, none), -1);
    EXPECT_EQ(none, nullptr);
    // At a doubled knot the functions still sum to one.
    double N[3];
    ASSERT_EQ(quadratic(kDoubled).Evaluate(0.5, N), 4);
    EXPECT_DOUBLE_EQ(N[0] + N[1] + N[2], 1.0);
}

TEST(BSplineBasis, CountsMultiplicities)
{
    const SCc_BSplineBasisFcns basis = quadratic(kDoubled);
    // By index, the count runs from that knot onwards: index 3 sees both 0.5 knots, but index 7 is
    // the last of three equal knots and sees only itself.
    EXPECT_EQ(basis.getMultiplicity(3), 2);
    EXPECT_EQ(basis.getMultiplicity(7), 1);
    EXPECT_EQ(basis.getMultiplicity(8), 0);
    int first = 0;
    EXPECT_EQ(basis.getMultiplicity(0.5, first), 2);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(basis.getMultiplicity(0.25, first), 0);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(basis.getMultiplicity(2.0, first), 0);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(basis.getKnot(-1), -9999.0);
    EXPECT_EQ(basis.getKnot(8), -9999.0);
}

TEST(BSplineBasis, ReversesScalesAndInserts)
{
    SCc_BSplineBasisFcns reversed = quadratic({0, 0, 0, 0.2, 1, 1, 1});
    reversed.reverseKnots();
    // Each knot becomes first + last - knot in reverse order, so 0.2 turns into 0.8 and the range
    // stays [0, 1].
    const std::vector<double> mirrored = {0, 0, 0, 0.8, 1, 1, 1};
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(reversed.getKnot(i), mirrored[i], 1e-15);

    SCc_BSplineBasisFcns scaled = quadratic(kDoubled);
    scaled.scaleKnots(0, 2 * std::numbers::pi);
    const double pi = std::numbers::pi;
    EXPECT_EQ(knotsOf(scaled), (std::vector<double>{0, 0, 0, pi, pi, 2 * pi, 2 * pi, 2 * pi}));

    const SCc_BSplineBasisFcns inserted(quadratic(kDoubled), 0.25, -1);
    EXPECT_EQ(inserted.getN(), 5);
    EXPECT_EQ(knotsOf(inserted), (std::vector<double>{0, 0, 0, 0.25, 0.5, 0.5, 1, 1, 1}));
    // A hint beyond the vector is kept inside it.
    const SCc_BSplineBasisFcns hinted(quadratic(kDoubled), 0.25, 1000);
    EXPECT_EQ(hinted.getNumberKnots(), 9);
}

TEST(BSplineBasis, HoldsNoKnotsWithoutControlPointsOrOrder)
{
    // A zero or negative value in either argument is enough to leave the basis empty, although a
    // valid knot array is passed.
    for (auto [n, order] : {std::pair{0, 3}, {2, 0}, {-4, 3}}) {
        const SCc_BSplineBasisFcns basis(n, order, kBezier.data());
        EXPECT_EQ(basis.getKnots(), nullptr);
        EXPECT_EQ(basis.getN(), 0);
        EXPECT_EQ(basis.getOrder(), 0);
        EXPECT_EQ(basis.FindSpan(0.0), -1);
        EXPECT_EQ(basis.minParam(), 0.0);
    }
}
