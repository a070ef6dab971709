/*
 * Collects points into axis-aligned boxes, in space and in the plane. Both boxes start inverted,
 * with the minimum at plus infinity and the maximum at minus infinity, so adding a point needs no
 * special case for the first one. Until then the validity test is false.
 */
#pragma once

#include "host/geometry/KaGePoint2d.h"
#include "host/geometry/KaGePoint3d.h"

#include <algorithm>
#include <limits>

/// An axis-aligned box; empty until a point is added.
class KaGeExtents3d {
public:
    KaGeExtents3d() = default;
    // The corners are stored as given, not sorted; swapped ones make an invalid box.
    KaGeExtents3d(const KaGePoint3d& min, const KaGePoint3d& max) : min_(min), max_(max) {}

    const KaGePoint3d& minPoint() const { return min_; }
    const KaGePoint3d& maxPoint() const { return max_; }
    // One point is enough: it gives a valid box of zero size.
    bool isValidExtents() const { return min_.x <= max_.x && min_.y <= max_.y && min_.z <= max_.z; }

    KaGeExtents3d& addPoint(const KaGePoint3d& p)
    {
        for (int i = 0; i < 3; ++i) {
            // The first point replaces both infinities and becomes minimum and maximum at once.
            min_[i] = std::min(min_[i], p[i]);
            max_[i] = std::max(max_[i], p[i]);
        }
        return *this;
    }
    bool contains(const KaGePoint3d& p, double tolerance = 0) const
    {
        for (int i = 0; i < 3; ++i) {
            // The border counts as inside. An empty box rejects every finite point, as it lies
            // below the infinite minimum.
            if (p[i] < min_[i] - tolerance || p[i] > max_[i] + tolerance)
                return false;
        }
        return true;
    }

private:
    static constexpr double kHuge = std::numeric_limits<double>::infinity();
    KaGePoint3d min_{kHuge, kHuge, kHuge};
    KaGePoint3d max_{-kHuge, -kHuge, -kHuge};
};

/// An axis-aligned rectangle; empty until a point is added.
class KaGeExtents2d {
public:
    const KaGePoint2d& minPoint() const { return min_; }
    const KaGePoint2d& maxPoint() const { return max_; }
    bool isValidExtents() const { return min_.x <= max_.x && min_.y <= max_.y; }

    KaGeExtents2d& addPoint(const KaGePoint2d& p)
    {
        min_ = {std::min(min_.x, p.x), std::min(min_.y, p.y)};
        max_ = {std::max(max_.x, p.x), std::max(max_.y, p.y)};
        return *this;
    }

private:
    static constexpr double kHuge = std::numeric_limits<double>::infinity();
    KaGePoint2d min_{kHuge, kHuge};
    KaGePoint2d max_{-kHuge, -kHuge};
};
