/*
 * Value types for the plane that keep positions apart from displacements: two points subtract to a
 * vector, and a point takes a vector to give another point, while there is no sum of two points.
 * Lengths, distances and the tolerant comparisons all come down to the vector's dot product. The
 * plain operators work component by component and check nothing, and the default tolerance is the
 * shared `KaGeContext::gTol`, read at each call.
 */
#pragma once

#include "host/geometry/KaGeTol.h"

#include <cmath>

struct KaGeVector2d {
    double x = 0, y = 0;

    constexpr KaGeVector2d() = default;
    constexpr KaGeVector2d(double x, double y) : x(x), y(y) {}

    constexpr KaGeVector2d operator-() const { return {-x, -y}; }
    constexpr KaGeVector2d operator+(const KaGeVector2d& v) const { return {x + v.x, y + v.y}; }
    constexpr KaGeVector2d operator-(const KaGeVector2d& v) const { return {x - v.x, y - v.y}; }
    constexpr KaGeVector2d operator*(double s) const { return {x * s, y * s}; }
    // Does not test `s`, which must not be zero; `normal` checks the length before it divides.
    constexpr KaGeVector2d operator/(double s) const { return {x / s, y / s}; }
    friend constexpr KaGeVector2d operator*(double s, const KaGeVector2d& v) { return v * s; }
    /// Exact; see `isEqualTo`.
    bool operator==(const KaGeVector2d&) const = default;

    constexpr double dotProduct(const KaGeVector2d& v) const { return x * v.x + y * v.y; }
    // Signed: positive when `v` lies anticlockwise of this vector, zero when the two are parallel.
    // (1, 0) with (0, 1) gives 1, and the other way round -1.
    constexpr double crossProduct(const KaGeVector2d& v) const { return x * v.y - y * v.x; }
    double length() const { return std::sqrt(dotProduct(*this)); }
    /// The unit vector; a zero vector stays as it is.
    KaGeVector2d normal() const { return length() > 0 ? *this / length() : *this; }
    /// A quarter turn anticlockwise.
    constexpr KaGeVector2d perpVector() const { return {-y, x}; }
    // Measures the length of the difference, not each component, and a difference of exactly the
    // tolerance still counts as equal.
    bool isEqualTo(const KaGeVector2d& v, const KaGeTol& tol = KaGeContext::gTol) const
    {
        return (*this - v).length() <= tol.equalVector();
    }
};

struct KaGePoint2d {
    double x = 0, y = 0;

    constexpr KaGePoint2d() = default;
    constexpr KaGePoint2d(double x, double y) : x(x), y(y) {}

    constexpr KaGePoint2d operator+(const KaGeVector2d& v) const { return {x + v.x, y + v.y}; }
    constexpr KaGePoint2d operator-(const KaGeVector2d& v) const { return {x - v.x, y - v.y}; }
    constexpr KaGeVector2d operator-(const KaGePoint2d& p) const { return {x - p.x, y - p.y}; }
    KaGePoint2d& operator+=(const KaGeVector2d& v) { return *this = *this + v; }
    /// Exact; see `isEqualTo`.
    bool operator==(const KaGePoint2d&) const = default;

    constexpr KaGeVector2d asVector() const { return {x, y}; }
    double distanceTo(const KaGePoint2d& p) const { return (*this - p).length(); }
    // Uses the point tolerance, where the vector's own test uses `equalVector`, so comparing
    // `asVector()` results instead may give another answer.
    bool isEqualTo(const KaGePoint2d& p, const KaGeTol& tol = KaGeContext::gTol) const
    {
        return distanceTo(p) <= tol.equalPoint();
    }
};
