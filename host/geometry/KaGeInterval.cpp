/*
 * Keeps the bounds of a range and tests values against them; a bound counts in `contains` only
 * while its flag is set, so each setter writes both.
 */
#include "host/geometry/KaGeInterval.h"

#include <cmath>

KaGeInterval& KaGeInterval::setLower(double lower)
{
    lower_ = lower;
    boundedBelow_ = true;
    return *this;
}

KaGeInterval& KaGeInterval::setUpper(double upper)
{
    upper_ = upper;
    boundedAbove_ = true;
    return *this;
}

bool KaGeInterval::contains(double value) const
{
    return (!boundedBelow_ || value >= lower_ - tolerance_) &&
           (!boundedAbove_ || value <= upper_ + tolerance_);
}

bool KaGeInterval::operator==(const KaGeInterval& other) const
{
    // The tolerance of `other` is not used, so a == b may differ from b == a.
    return boundedBelow_ == other.boundedBelow_ && boundedAbove_ == other.boundedAbove_ &&
           std::abs(lower_ - other.lower_) <= tolerance_ && std::abs(upper_ - other.upper_) <= tolerance_;
}
