#include "satcomposer/curves/BSCurve.h"

#include "satcomposer/core/AUXStreamBuf.h"
#include "satcomposer/core/SCError.h"

#include <cmath>

namespace ACIS {

namespace {

constexpr double kReadKnotTolerance = 1e-9;
constexpr int kPairsPerLine = 5;

// Each token takes at least one byte, so no count read can be larger than what is left.
void checkFits(AUXStreamIn& in, std::int64_t count)
{
    if (count > 0 && static_cast<std::uint64_t>(count) > in.bytes().bytesLeft())
        throwError(eInvalidData);
}

void checkKnots(const KaGeKnotVector& knots)
{
    for (int i = 0; i < knots.length(); ++i) {
        if (!std::isfinite(knots[i]) || (i > 0 && knots[i] < knots[i - 1]))
            throwError(eInvalidData);
    }
    if (knots.length() == 0 || !(knots.startParam() < knots.endParam()))
        throwError(eInvalidData);
}

void readForm(AUXStreamIn& in, Enum::Bs_Form& form)
{
    if (in.version() < BS_2_3_Curve::kFormEnumFrom) {
        AUXEntityName name;
        in >> name;
        form.SetValue(std::string_view(name.text));
    } else {
        in >> form;
    }
}

void writeForm(AUXStreamOut& out, const Enum::Bs_Form& form)
{
    if (out.version() < BS_2_3_Curve::kFormEnumFrom) {
        // A value without a name has no form here that a reader takes back.
        const char* name = form.Value();
        if (!name)
            throwError(eInvalidData);
        out << AUXEntityName{name};
    } else
        out << form;
}

} // namespace

void BS_2_3_Curve::SetType(const char* type)
{
    for (const char* word : {"nullbs", "nubs", "nurbs"}) {
        if (Ka_stricmpA(type, word) == 0) {
            type_ = type;
            return;
        }
    }
}

bool BS_2_3_Curve::isNull() const
{
    return Ka_stricmpA(type_, "nullbs") == 0;
}

bool BS_2_3_Curve::isRational() const
{
    return Ka_stricmpA(type_, "nurbs") == 0;
}

void BS_2_3_Curve::setTypeAndForm(bool rational, bool periodic, bool closed)
{
    type_ = rational ? "nurbs" : "nubs";
    form_.SetValue(periodic ? 2 : closed ? 1 : 0);
}

void BS_2_3_Curve::ReadKnots(AUXStreamIn& in, KaGeKnotVector& knots)
{
    std::int64_t count = 0;
    in >> count;
    checkFits(in, count);
    for (std::int64_t j = 0; j < count; ++j) {
        double value = 0;
        std::int64_t multiplicity = 0;
        in >> value >> multiplicity;
        // An entry of no multiplicity adds nothing; this also keeps the sums below within a long.
        if (multiplicity < 0)
            multiplicity = -1;
        // Every knot beyond the degree's stands for a control point still to come.
        checkFits(in, multiplicity - kMaxDegree - 2);
        if (j == 0 || j == count - 1)
            ++multiplicity;
        checkFits(in, knots.length() + multiplicity - kMaxDegree - 1);
        for (std::int64_t k = 0; k < multiplicity; ++k)
            knots.append(value);
    }
}

AUXStreamIn& BS_2_3_Curve::Import(AUXStreamIn& in)
{
    AUXEntityName type;
    in >> type;
    type_ = type.text;
    if (isNull())
        return in;
    const bool rational = isRational();
    std::int64_t degree = 0;
    in >> degree;
    if (degree < 1 || degree > kMaxDegree)
        throwError(eInvalidData);
    Enum::Bs_Form form;
    readForm(in, form);
    KaGeKnotVector knots(kReadKnotTolerance);
    ReadKnots(in, knots);
    checkKnots(knots);
    const std::int64_t count = knots.length() - degree - 1;
    if (count <= degree)
        throwError(eInvalidData);
    checkFits(in, count * dimension_);
    KaArray<KaGePoint3d> points(static_cast<std::size_t>(count));
    KaArray<double> weights;
    for (KaGePoint3d& point : points) {
        for (unsigned axis = 0; axis < dimension_; ++axis)
            in >> point[static_cast<int>(axis)];
        if (rational) {
            double weight = 1.0;
            in >> weight;
            weights.push_back(weight);
        }
    }
    createGeCurve(static_cast<int>(degree), knots, points, weights, false);
    // The 2D builder names type and form after the curve; the block keeps the words it was given, in
    // their own case, and an unknown type word stays non-rational, as it was read.
    type_ = type.text;
    form_ = form;
    return in;
}

AUXStreamOut& BS_2_3_Curve::Export(AUXStreamOut& out) const
{
    if (out.version() < kWritableFrom)
        throwError(eInternalError);
    out << AUXEntityName{type_};
    if (isNull())
        return out;
    out << static_cast<std::int64_t>(degree());
    writeForm(out, form_);
    KaArray<double> values;
    KaArray<int> multiplicities;
    getKnotsUsingSCRules(knots(), static_cast<int>(degree()), values, multiplicities);
    out << static_cast<std::int64_t>(values.size()) << AUXNewLine();
    for (std::size_t i = 0; i < values.size(); ++i) {
        out << values[i] << static_cast<std::int64_t>(multiplicities[i]);
        if ((i + 1) % kPairsPerLine == 0 || i + 1 == values.size())
            out << AUXNewLine();
    }
    exportControlPoints(out);
    return out;
}

void getKnotsUsingSCRules(const KaGeKnotVector& knots, int degree, KaArray<double>& values,
                          KaArray<int>& multiplicities)
{
    KaGeKnotVector exact = knots;
    exact.setTolerance(0);
    values = KaArray<double>();
    multiplicities = KaArray<int>();
    KaArray<double> distinct;
    KaArray<int> counts;
    exact.getDistinctKnots(distinct, &counts);
    if (distinct.empty())
        return;
    counts[0] -= 1;
    counts[counts.size() - 1] -= 1;
    // A multiplicity above the degree is split over entries of the same value: degree first, except
    // at the last knot, whose final entry holds the degree.
    for (std::size_t i = 0; i < distinct.size(); ++i) {
        int m = counts[i];
        const bool last = i + 1 == distinct.size();
        std::vector<int> parts;
        while (m > degree && degree > 0) {
            parts.push_back(degree);
            m -= degree;
        }
        if (last) {
            values.push_back(distinct[i]);
            multiplicities.push_back(m);
            for (int part : parts) {
                values.push_back(distinct[i]);
                multiplicities.push_back(part);
            }
        } else {
            for (int part : parts) {
                values.push_back(distinct[i]);
                multiplicities.push_back(part);
            }
            values.push_back(distinct[i]);
            multiplicities.push_back(m);
        }
    }
}

} // namespace ACIS
