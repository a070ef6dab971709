#pragma once

#include "host/geometry/KaGeCurve3d.h"

/// A curve of space defined by control points over a knot vector.
class KaGeSplineEnt3d : public KaGeCurve3d {
public:
    [[nodiscard]] KaGeSplineEnt3d* copy() const override = 0;

    virtual int degree() const = 0;
    virtual int numControlPoints() const = 0;
    /// Throws `KaError_InvalidIndex` for an index outside the control points.
    virtual KaGePoint3d controlPointAt(int index) const = 0;
    virtual int numKnots() const = 0;
    /// Throws `KaError_InvalidIndex` for an index outside the knots.
    virtual double knotAt(int index) const = 0;

protected:
    KaGeSplineEnt3d() = default;
    KaGeSplineEnt3d(const KaGeSplineEnt3d&) = default;
    KaGeSplineEnt3d& operator=(const KaGeSplineEnt3d&) = default;
};
