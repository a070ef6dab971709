#pragma once

// The control net of a NURBS surface, its evaluation and its search tree of patches; included by
// the surface's sources only.

#include "host/geometry/KaGeExtents3d.h"
#include "host/geometry/KaGeMatrix3d.h"
#include "host/geometry/KaGeNurbSurface.h"
#include "host/geometry/NurbsCore.h"

#include <functional>

struct KaGeNurbSurface::Net {
    static constexpr int kStride = 4;

    struct Axis {
        int degree = 0;
        int count = 0;
        std::vector<double> knots;
        double startParam() const { return knots[degree]; }
        double endParam() const { return knots[count]; }
        int span(double t) const { return kage::nurbs::findSpan(knots.data(), count, degree, t); }
        /// `t` moved by whole periods into the knot range when the direction is periodic.
        double reduce(double t, bool periodic) const;
    };

    /// A piece between consecutive distinct knots in both directions, with the box of the control points
    /// that shape it.
    struct Patch {
        int spanU, spanV;
        double u0, u1, v0, v1;
        KaGeExtents3d box;
        /// Where to start looking on the patch: the points of a grid, finer for higher degrees, that are
        /// nearer than their neighbours.
        void seeds(const Net& net, const KaGePoint3d& point, KaArray<KaGePoint2d>& out) const;
    };

    struct Node {
        KaGeExtents3d box;
        int first, last; // patches [first, last) of `order`
        int left = -1, right = -1;
    };

    Axis u, v;
    std::vector<double> homogeneous; // entry (i * v.count + j): w x, w y, w z, w
    bool rational = false;
    int propsU = 0, propsV = 0;
    std::vector<Patch> patches;
    std::vector<Node> nodes;

    static Net make(int degreeU, int degreeV, int numU, int numV, const KaArray<KaGePoint3d>& points,
                    const KaArray<double>& weights, const KaArray<double>& knotsU,
                    const KaArray<double>& knotsV);

    const double* at(int i, int j) const { return &homogeneous[(i * v.count + j) * kStride]; }
    double weight(int i, int j) const { return at(i, j)[3]; }
    KaGePoint3d point(int i, int j) const
    {
        const double* h = at(i, j);
        return {h[0] / h[3], h[1] / h[3], h[2] / h[3]};
    }
    void check(int i, int j) const;
    bool periodicInU() const { return (propsU & kPeriodic) != 0; }
    bool periodicInV() const { return (propsV & kPeriodic) != 0; }

    void evaluate(double s, double t, int count, KaGePoint3d& point, KaGeVector3d* derivatives) const;
    /// The control points of the curve of constant u (`inU`) or constant v.
    void isoLine(bool inU, double param, KaArray<KaGePoint3d>& points, KaArray<double>& weights) const;
    void transform(const KaGeMatrix3d& matrix);

    /// Calls `visit` on patches nearest box first; it answers the best distance so far, and patches whose
    /// boxes lie further are passed over.
    void searchPatches(const KaGePoint3d& point, const std::function<double(const Patch&)>& visit) const;

private:
    void buildPatches();
    int buildNode(int first, int last, int depth);
};
