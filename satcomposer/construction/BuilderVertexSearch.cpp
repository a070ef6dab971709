// Finding the earliest earlier point within the builder's tolerance. Points are filed by the cube of side
// `tolerance` they fall in, so a match lies in the point's cube or a neighbour; the earliest match over
// those wins, as a walk from the first point would find it.

#include "satcomposer/construction/AcisBrepBuilderHelper.h"

#include <bit>
#include <cmath>
#include <functional>

namespace ACIS {

namespace {

// Adding 0 makes -0 into +0, so that equal coordinates file alike.
double cellCoordinate(double value, double side)
{
    return (side > 0 ? std::floor(value / side) : value) + 0.0;
}

// The neighbouring cells along one axis: one on each side, or none when cells are single positions.
constexpr int kReach = 1;
// Beyond this many cells from the origin, neighbouring cell numbers are no longer apart in a double.
constexpr double kLastExactCell = 0x1p50;

bool farOut(double cell)
{
    return std::abs(cell) > kLastExactCell;
}

} // namespace

std::size_t AcisBrepBuilderHelper::CellHash::operator()(const CellKey& key) const
{
    std::size_t hash = std::hash<std::uint64_t>{}(std::bit_cast<std::uint64_t>(key.x));
    for (const double value : {key.y, key.z})
        hash = hash * 1000003u ^ std::hash<std::uint64_t>{}(std::bit_cast<std::uint64_t>(value));
    return hash;
}

AcisBrepBuilderHelper::CellKey AcisBrepBuilderHelper::cellOf(const KaGePoint3d& point) const
{
    return {cellCoordinate(point.x, tolerance_), cellCoordinate(point.y, tolerance_),
            cellCoordinate(point.z, tolerance_)};
}

void AcisBrepBuilderHelper::index(std::size_t position)
{
    cells_[cellOf(points_[position])].push_back(position);
}

void AcisBrepBuilderHelper::reindex()
{
    cells_.clear();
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

std::size_t AcisBrepBuilderHelper::nearest(const KaGePoint3d& point) const
{
    std::size_t best = points_.size();
    if (!(tolerance_ >= 0))
        return best;
    const CellKey centre = cellOf(point);
    if (tolerance_ > 0 && (farOut(centre.x) || farOut(centre.y) || farOut(centre.z)))
        return scan(point);
    const int reach = tolerance_ > 0 ? kReach : 0;
    for (int dx = -reach; dx <= reach; ++dx)
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dz = -reach; dz <= reach; ++dz) {
                const auto cell = cells_.find({centre.x + dx, centre.y + dy, centre.z + dz});
                if (cell == cells_.end())
                    continue;
                // Each cell lists its points in creation order, so the first match is its earliest.
                for (const std::size_t i : cell->second) {
                    if (i >= best)
                        break;
                    if (points_[i].distanceTo(point) <= tolerance_) {
                        best = i;
                        break;
                    }
                }
            }
    return best;
}

} // namespace ACIS
