#pragma once

#include "host/design/ElementClass.h"
#include "host/design/KaDgGraphicsElement.h"
#include "host/geometry/KaGeKnotVector.h"
#include "host/geometry/KaGePoint2d.h"
#include "host/geometry/KaGePoint3d.h"

/// A NURBS definition as its users hand it over: kept as given, not checked.
template <class Point>
struct KaDgNurbsCurveData {
    unsigned order = 0;
    bool rational = false;
    bool closed = false;
    KaArray<Point> poles;
    KaGeKnotVector knots;
    KaArray<double> weights;
};

#define KA_DG_BSPLINE_CURVE_FIELDS(F) F(bool, CurveDisplayFlag) F(bool, PolygonDisplayFlag)

template <class Point>
class KaDgBSplineCurve : public KaDgGraphicsElement {
public:
    HN_DB_FIELDS(KA_DG_BSPLINE_CURVE_FIELDS)
    KA_DG_DECLARE_TYPE(kBSplineCurve)

    void setNurbsData(unsigned order, bool rational, bool closed, const KaArray<Point>& poles,
                      const KaGeKnotVector& knots, const KaArray<double>& weights)
    {
        data_ = {order, rational, closed, poles, knots, weights};
    }
    const KaDgNurbsCurveData<Point>& getNurbsData() const { return data_; }

private:
    KaDgNurbsCurveData<Point> data_;
};

KA_DG_ELEMENT_CLASS(KaDgBSplineCurve2d, KaDgBSplineCurve<KaGePoint2d>, kBSplineCurve, KA_DG_NO_FIELDS);
KA_DG_ELEMENT_CLASS(KaDgBSplineCurve3d, KaDgBSplineCurve<KaGePoint3d>, kBSplineCurve, KA_DG_NO_FIELDS);

#define KA_DG_BSPLINE_SURFACE_FIELDS(F)                                                                      \
    F(bool, SurfaceDisplayFlag)                                                                              \
    F(bool, ControlNetDisplayFlag)                                                                           \
    F(unsigned, NumberOfSpansInU)                                                                            \
    F(unsigned, NumberOfSpansInV)

/// A B-spline surface with its boundaries in (u, v).
class KaDgBSplineSurface : public KaDgGraphicsElement {
public:
    struct Data {
        unsigned char orderU = 0, orderV = 0;
        bool rational = false, closedU = false, closedV = false;
        int countU = 0, countV = 0;
        KaArray<KaGePoint3d> poles;
        KaArray<double> weights;
        KaGeKnotVector knotsU, knotsV;
    };

    KA_DECLARE_CLASS(KaDgBSplineSurface);
    HN_DB_FIELDS(KA_DG_BSPLINE_SURFACE_FIELDS)
    KA_DG_DECLARE_TYPE(kBSplineSurface)

    void set(unsigned char orderU, unsigned char orderV, bool rational, bool closedU, bool closedV,
             int countU, int countV, const KaArray<KaGePoint3d>& poles, const KaArray<double>& weights,
             const KaGeKnotVector& knotsU, const KaGeKnotVector& knotsV)
    {
        data_ = {orderU, orderV, rational, closedU, closedV, countU, countV, poles, weights, knotsU, knotsV};
    }
    const Data& getData() const { return data_; }

    void addBoundary(const KaArray<KaGePoint2d>& boundary) { boundaries_.push_back(boundary); }
    const KaArray<KaArray<KaGePoint2d>>& getBoundaries() const { return boundaries_; }

private:
    Data data_;
    KaArray<KaArray<KaGePoint2d>> boundaries_;
};
