#pragma once

#include "host/geometry/KaGeCurve3d.h"
#include "host/geometry/KaGeMatrix2d.h"

#include <memory>

/// A parametric curve of the plane. Each is held as its twin in the plane z = 0 of space, which does
/// the numerics, so that the curves of the plane behave exactly as those of space. It owns its twin;
/// failures and threads are those of the curves of space.
class KaGeCurve2d {
public:
    virtual ~KaGeCurve2d();

    virtual KaGe::EntityId type() const = 0;
    /// A new curve of the same kind and value, which the caller frees.
    [[nodiscard]] virtual KaGeCurve2d* copy() const = 0;

    void getInterval(KaGeInterval& interval) const { twin_->getInterval(interval); }
    KaGeInterval interval() const { return twin_->interval(); }
    KaGeCurve2d& setInterval(const KaGeInterval& interval);
    /// Reverses the direction over the same points: t becomes -t.
    KaGeCurve2d& reverseParam();
    /// Moves the curve by the upper-left 2 x 2 part and the translation of the matrix.
    KaGeCurve2d& transformBy(const KaGeMatrix2d& matrix);

    KaGePoint2d evalPoint(double param) const;
    /// The point, and in `derivatives` the first `count` derivatives (0 to 2).
    KaGePoint2d evalPoint(double param, int count, KaArray<KaGeVector2d>& derivatives) const;
    /// The parameter of the nearest point of the curve, over its whole interval.
    double paramOf(const KaGePoint2d& point, const KaGeTol& tol = KaGeContext::gTol) const;
    KaGePoint2d closestPointTo(const KaGePoint2d& point, const KaGeTol& tol = KaGeContext::gTol) const;
    bool isOn(const KaGePoint2d& point, const KaGeTol& tol = KaGeContext::gTol) const;
    bool isClosed(const KaGeTol& tol = KaGeContext::gTol) const { return twin_->isClosed(tol); }
    bool isPeriodic(double& period) const { return twin_->isPeriodic(period); }
    bool hasStartPoint(KaGePoint2d& point) const;
    bool hasEndPoint(KaGePoint2d& point) const;
    /// As for the curves of space.
    void getSamplePoints(double from, double to, double approxEps, KaArray<KaGePoint2d>& points,
                         KaArray<double>* params = nullptr) const;
    double length(double from, double to, double tolerance = 1e-12) const;
    double length() const { return twin_->length(); }
    /// New curves of the same kind, which the caller frees; at or beyond an end the whole curve is kept
    /// on one side and the other is null.
    void getSplitCurves(double param, KaGeCurve2d*& first, KaGeCurve2d*& second) const;
    void getGeomExtents(KaGeExtents2d& extents) const;

    /// The twin in space, at z = 0.
    const KaGeCurve3d& spaceCurve() const { return *twin_; }

protected:
    explicit KaGeCurve2d(std::unique_ptr<KaGeCurve3d> twin) : twin_(std::move(twin)) {}
    KaGeCurve2d(const KaGeCurve2d& other) : twin_(other.twin_->copy()) {}
    KaGeCurve2d& operator=(const KaGeCurve2d& other);
    /// A curve of this kind around `twin`, which it takes over.
    virtual KaGeCurve2d* wrap(std::unique_ptr<KaGeCurve3d> twin) const = 0;
    KaGeCurve3d& twin() { return *twin_; }

private:
    std::unique_ptr<KaGeCurve3d> twin_;
};

inline KaGePoint3d geLift(const KaGePoint2d& p)
{
    return {p.x, p.y, 0};
}

inline KaGeVector3d geLift(const KaGeVector2d& v)
{
    return {v.x, v.y, 0};
}

inline KaGePoint2d geFlatten(const KaGePoint3d& p)
{
    return {p.x, p.y};
}

inline KaGeVector2d geFlatten(const KaGeVector3d& v)
{
    return {v.x, v.y};
}
