// Finding the earliest earlier point within the builder's tolerance. Points are filed by the cube of side
// four tolerances they fall in, so a match lies in the point's cube, or in a neighbour the point is
// within a tolerance of; the earliest match over those wins, as a walk from the first point would find.

#include "satcomposer/construction/AcisBrepBuilderHelper.h"

#include <cmath>

namespace ACIS {

namespace {

constexpr std::size_t kNoPoint = CellTable::kNone;
// The side of a cube, in tolerances.
constexpr double kCellTolerances = 4;
// How near a border, as a fraction of the side, a point must be for the neighbour to be searched: a
// tolerance, and a margin for the rounding of the division.
constexpr double kBorder = 1 / kCellTolerances + 1e-3;
// Beyond this many cells from the origin the fraction of a cell is no longer known to the margin.
constexpr double kLastExactCell = 0x1p40;

// The neighbours to search along one axis, from the position within the cell.
struct Reach {
    int low = 0, high = 0;
};

Reach reachOf(double scaled, double cell)
{
    const double fraction = scaled - cell;
    return {fraction <= kBorder ? -1 : 0, fraction >= 1 - kBorder ? 1 : 0};
}

} // namespace

double AcisBrepBuilderHelper::cellSide() const
{
    return tolerance_ > 0 ? kCellTolerances * tolerance_ : 0;
}

// Without a tolerance a cell is one position.
CellTable::Key AcisBrepBuilderHelper::cellOf(const KaGePoint3d& point) const
{
    const double side = cellSide();
    const auto coordinate = [side](double value) { return side > 0 ? std::floor(value / side) : value; };
    return {coordinate(point.x), coordinate(point.y), coordinate(point.z)};
}

void AcisBrepBuilderHelper::index(std::size_t position)
{
    nextInCell_.resize(points_.size(), kNoPoint);
    const std::size_t last = cells_.add(cellOf(points_[position]), position);
    if (last != kNoPoint)
        nextInCell_[last] = position;
}

void AcisBrepBuilderHelper::reindex()
{
    cells_.clear();
    nextInCell_.assign(points_.size(), kNoPoint);
    for (std::size_t i = 0; i < points_.size(); ++i)
        index(i);
}

void AcisBrepBuilderHelper::setTol(const double& tol)
{
    tolerance_ = tol;
    reindex();
}

std::size_t AcisBrepBuilderHelper::scan(const KaGePoint3d& point) const
{
    for (std::size_t i = 0; i < points_.size(); ++i)
        if (points_[i].distanceTo(point) <= tolerance_)
            return i;
    return points_.size();
}

std::size_t AcisBrepBuilderHelper::earliestIn(const CellTable::Key& key, const KaGePoint3d& point,
                                              std::size_t best) const
{
    // The chain runs in creation order, so the first match is the cell's earliest.
    for (std::size_t i = cells_.first(key); i < best; i = nextInCell_[i])
        if (points_[i].distanceTo(point) <= tolerance_)
            return i;
    return best;
}

std::size_t AcisBrepBuilderHelper::nearest(const KaGePoint3d& point) const
{
    if (!(tolerance_ >= 0))
        return points_.size();
    const CellTable::Key centre = cellOf(point);
    if (tolerance_ == 0)
        return earliestIn(centre, point, points_.size());
    for (const double cell : {centre.x, centre.y, centre.z})
        if (!(std::abs(cell) <= kLastExactCell))
            return scan(point);
    const double side = cellSide();
    const Reach x = reachOf(point.x / side, centre.x);
    const Reach y = reachOf(point.y / side, centre.y);
    const Reach z = reachOf(point.z / side, centre.z);
    std::size_t best = points_.size();
    for (int dx = x.low; dx <= x.high; ++dx)
        for (int dy = y.low; dy <= y.high; ++dy)
            for (int dz = z.low; dz <= z.high; ++dz)
                best = earliestIn({centre.x + dx, centre.y + dy, centre.z + dz}, point, best);
    return best;
}

} // namespace ACIS
