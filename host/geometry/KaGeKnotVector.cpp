/*
 * Edits, remaps and groups a list of knots that is expected to ascend, as `insert` searches it by
 * bisection.
 */
#include "host/geometry/KaGeKnotVector.h"

KaGeKnotVector::KaGeKnotVector(int count, const double* values, double tolerance)
    : values_(values, values + std::max(count, 0)), tolerance_(tolerance)
{}

void KaGeKnotVector::insert(double knot)
{
    values_.insertAt(std::upper_bound(values().begin(), values().end(), knot) - values().begin(), knot);
}

void KaGeKnotVector::reverse()
{
    if (values_.empty())
        return;
    // Copies, because the loop overwrites the knots they came from. With 0, 0, 1, 3, 3 the result
    // is 0, 0, 2, 3, 3. Start knots get the exact end value, free of rounding.
    const double start = startParam(), end = endParam();
    std::reverse(values_.begin(), values_.end());
    for (double& knot : values_)
        knot = knot == start ? end : std::min(start + (end - knot), end);
}

void KaGeKnotVector::setRange(double lower, double upper)
{
    if (values_.empty())
        return;
    const double start = startParam(), end = endParam();
    // Testing the ends first keeps them exact and avoids dividing by zero when all knots are
    // equal.
    for (double& knot : values_)
        knot = knot == start ? lower
               : knot == end ? upper
                             : lower + (knot - start) / (end - start) * (upper - lower);
}

void KaGeKnotVector::getDistinctKnots(KaArray<double>& knots, KaArray<int>* multiplicities) const
{
    std::vector<double> distinct;
    std::vector<int> counts;
    for (const double knot : values_) {
        // Compared with the first knot of the group: at tolerance 0.1, knots 0, 0.08, 0.16 give 0
        // twice and 0.16 once.
        if (!distinct.empty() && knot - distinct.back() <= tolerance_) {
            ++counts.back();
        } else {
            distinct.push_back(knot);
            counts.push_back(1);
        }
    }
    knots = KaArray<double>(std::move(distinct));
    if (multiplicities)
        *multiplicities = KaArray<int>(std::move(counts));
}
