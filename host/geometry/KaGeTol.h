#pragma once

#include "host/root/KaError.h"

/// How near two points, and two directions, must be to count as equal.
class KaGeTol {
public:
    constexpr explicit KaGeTol(double tolerance = 1e-10) : KaGeTol(tolerance, tolerance) {}
    constexpr KaGeTol(double point, double vector) : point_(point), vector_(vector) {}

    constexpr double equalPoint() const { return point_; }
    constexpr double equalVector() const { return vector_; }

private:
    double point_;
    double vector_;
};

/// Settings of the geometry library.
struct KaGeContext {
    static constexpr KaGeTol gTol{1e-10};

    /// Called when an operation fails; the default throws `KaError`. Replace it only at start-up.
    static void (*gErrorFunc)(KaResult code);
};
