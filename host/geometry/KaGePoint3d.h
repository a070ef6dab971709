/*
 * Value types for space: displacements, positions and scale factors. As in the plane, subtracting
 * points gives a vector and adding a vector moves a point. The compound operators are built on the
 * plain ones, and the tolerant tests on `length`, which itself rests on `dotProduct`. Exact zero
 * and zero within tolerance are different questions here: `normal` asks the first and
 * `isZeroLength` the second.
 */
#pragma once

#include "host/geometry/KaGeTol.h"

#include <cmath>

struct KaGeVector3d {
    double x = 0, y = 0, z = 0;

    /// `kIdentity` is the zero vector.
    static const KaGeVector3d kIdentity, kXAxis, kYAxis, kZAxis;

    constexpr KaGeVector3d() = default;
    constexpr KaGeVector3d(double x, double y, double z) : x(x), y(y), z(z) {}

    // Index 0 is x, 1 is y, and any other value reads z; there is no range check, so callers keep
    // to 0, 1 and 2.
    constexpr double operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
    // Gives write access by index, so code that picks an axis at run time, such as
    // `KaGeQuaternion::set`, can fill a vector without branching.
    constexpr double& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
    constexpr KaGeVector3d operator-() const { return {-x, -y, -z}; }
    constexpr KaGeVector3d operator+(const KaGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
    constexpr KaGeVector3d operator-(const KaGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
    constexpr KaGeVector3d operator*(double s) const { return {x * s, y * s, z * s}; }
    // `s` must not be zero; `normal` tests the length before it comes here.
    constexpr KaGeVector3d operator/(double s) const { return {x / s, y / s, z / s}; }
    friend constexpr KaGeVector3d operator*(double s, const KaGeVector3d& v) { return v * s; }
    KaGeVector3d& operator+=(const KaGeVector3d& v) { return *this = *this + v; }
    KaGeVector3d& operator-=(const KaGeVector3d& v) { return *this = *this - v; }
    KaGeVector3d& operator*=(double s) { return *this = *this * s; }
    KaGeVector3d& operator/=(double s) { return *this = *this / s; }
    /// Exact; see `isEqualTo`.
    bool operator==(const KaGeVector3d&) const = default;

    constexpr double dotProduct(const KaGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
    // Right-handed, so x with y gives z, and the order matters: swapping the operands negates the
    // result. Parallel or zero operands give the zero vector.
    constexpr KaGeVector3d crossProduct(const KaGeVector3d& v) const
    {
        return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
    }
    // Saves the square root where only the sign or the square matters, as in the tests for a zero
    // vector.
    constexpr double lengthSqrd() const { return dotProduct(*this); }
    double length() const { return std::sqrt(lengthSqrd()); }

    /// The unit vector; a zero vector stays as it is.
    KaGeVector3d normal() const { return lengthSqrd() > 0 ? *this / length() : *this; }
    // Changes this vector in place, whereas `normal` returns a new one. Success is not reported,
    // so a caller that depends on unit length has to rule out zero beforehand.
    KaGeVector3d& normalize() { return *this = normal(); }
    /// A unit vector at right angles to this one, by the arbitrary axis rule: x for z.
    KaGeVector3d perpVector() const;
    /// Anticlockwise, seen from the tip of `axis`.
    KaGeVector3d& rotateBy(double angle, const KaGeVector3d& axis);

    /// In [0, pi].
    double angleTo(const KaGeVector3d& v) const;
    /// In [0, 2 pi), anticlockwise seen from the tip of `reference`.
    double angleTo(const KaGeVector3d& v, const KaGeVector3d& reference) const;

    // Looser than the check in `normal`: a vector shorter than the tolerance counts as zero here
    // and can still be normalised.
    bool isZeroLength(const KaGeTol& tol = KaGeContext::gTol) const { return length() <= tol.equalVector(); }
    // Compares the length of the difference, so both size and direction have to agree; use
    // `isCodirectionalTo` when only the direction matters.
    bool isEqualTo(const KaGeVector3d& v, const KaGeTol& tol = KaGeContext::gTol) const
    {
        return (*this - v).isZeroLength(tol);
    }
    /// These three are false for a zero vector.
    bool isParallelTo(const KaGeVector3d& v, const KaGeTol& tol = KaGeContext::gTol) const;
    // Opposite vectors fail this test but pass `isParallelTo`, which tries both senses.
    bool isCodirectionalTo(const KaGeVector3d& v, const KaGeTol& tol = KaGeContext::gTol) const;
    // The tolerance limits the cosine between the two directions, so the lengths of the vectors do
    // not affect the answer.
    bool isPerpendicularTo(const KaGeVector3d& v, const KaGeTol& tol = KaGeContext::gTol) const;
};

// The constants are defined after the struct because a `constexpr` object needs a complete type,
// which the struct is not inside its own braces. `inline` lets many source files include the
// definitions.
inline constexpr KaGeVector3d KaGeVector3d::kIdentity{0, 0, 0};
inline constexpr KaGeVector3d KaGeVector3d::kXAxis{1, 0, 0};
inline constexpr KaGeVector3d KaGeVector3d::kYAxis{0, 1, 0};
inline constexpr KaGeVector3d KaGeVector3d::kZAxis{0, 0, 1};

struct KaGePoint3d {
    double x = 0, y = 0, z = 0;

    static const KaGePoint3d kOrigin;

    constexpr KaGePoint3d() = default;
    constexpr KaGePoint3d(double x, double y, double z) : x(x), y(y), z(z) {}

    constexpr double operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
    constexpr double& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
    constexpr KaGePoint3d operator+(const KaGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
    constexpr KaGePoint3d operator-(const KaGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
    // Runs from `p` to this point: (4, 0, 0) minus (1, 0, 0) is (3, 0, 0).
    constexpr KaGeVector3d operator-(const KaGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
    KaGePoint3d& operator+=(const KaGeVector3d& v) { return *this = *this + v; }
    KaGePoint3d& operator-=(const KaGeVector3d& v) { return *this = *this - v; }
    /// Exact; see `isEqualTo`.
    bool operator==(const KaGePoint3d&) const = default;

    // The displacement from `kOrigin` to this point.
    constexpr KaGeVector3d asVector() const { return {x, y, z}; }
    double distanceTo(const KaGePoint3d& p) const { return (*this - p).length(); }
    // Takes the point tolerance, not the vector one, and counts a distance equal to it as a match.
    bool isEqualTo(const KaGePoint3d& p, const KaGeTol& tol = KaGeContext::gTol) const
    {
        return distanceTo(p) <= tol.equalPoint();
    }
    // Moves this point in place; `axis` gives only a direction, and the line of rotation passes
    // through `centre`.
    KaGePoint3d& rotateBy(double angle, const KaGeVector3d& axis, const KaGePoint3d& centre = kOrigin);
};

inline constexpr KaGePoint3d KaGePoint3d::kOrigin{0, 0, 0};

/// Scale factors along three axes.
struct KaGeScale3d {
    // The defaults of 1 mean no scaling.
    double sx = 1, sy = 1, sz = 1;
    bool operator==(const KaGeScale3d&) const = default;
};
