/*
 * Reads and writes intervals and matrices as runs of simple stream tokens. Each reader mirrors its
 * writer, so token order and the version test must change in both together.
 */
#include "satcomposer/core/AUXCompound.h"

namespace ACIS {

namespace {

constexpr std::int64_t kMarkedEnds = 106;

} // namespace

AUXStreamIn& operator>>(AUXStreamIn& in, AUXInterval& interval)
{
    if (in.version() < kMarkedEnds) {
        double lower = 0;
        double upper = 0;
        in >> lower >> upper;
        interval.set(lower, upper);
        return in;
    }
    AUXLogicalFiniteInterval finite;
    double bound = 0;
    in >> finite;
    if (finite.value())
        interval.setLower((in >> bound, bound));
    in >> finite;
    if (finite.value())
        interval.setUpper((in >> bound, bound));
    return in;
}

AUXStreamOut& operator<<(AUXStreamOut& out, const AUXInterval& interval)
{
    // The older layout has no flags, so both bounds are written even when an end is open.
    if (out.version() < kMarkedEnds)
        return out << interval.lowerBound() << interval.upperBound();
    out << AUXLogicalFiniteInterval(interval.isBoundedBelow());
    if (interval.isBoundedBelow())
        out << interval.lowerBound();
    out << AUXLogicalFiniteInterval(interval.isBoundedAbove());
    if (interval.isBoundedAbove())
        out << interval.upperBound();
    return out;
}

AUXStreamIn& operator>>(AUXStreamIn& in, KaGeMatrix3d& matrix)
{
    KaGeVector3d x, y, z, origin;
    in >> x >> y >> z >> origin;
    // The origin travels as a vector, and adding it to kOrigin makes it the point that
    // setCoordSystem takes.
    matrix.setCoordSystem(KaGePoint3d::kOrigin + origin, x, y, z);
    return in;
}

AUXStreamOut& operator<<(AUXStreamOut& out, const KaGeMatrix3d& matrix)
{
    return out << matrix.getCsXAxis() << matrix.getCsYAxis() << matrix.getCsZAxis()
               << matrix.getCsOrigin().asVector();
}

} // namespace ACIS
