#pragma once

// Numerics shared by the curves of the plane and of space; included by sources only.
//
// An evaluator is called as eval(t, order, point, derivatives) and fills the point and the first
// `order` derivatives (order 0 to 2).

#include "host/geometry/KaGe.h"
#include "host/root/KaArray.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace kage {

/// The most points that a sampling with the default tolerance gives.
constexpr int kMaxDefaultSamples = 2048;
/// The most points of any sampling.
constexpr int kMaxSamples = 1 << 20;

inline bool isFinite(double value)
{
    return std::isfinite(value);
}

inline void requireFiniteRange(double lo, double hi)
{
    if (!isFinite(lo) || !isFinite(hi) || std::abs(lo) >= 1e99 || std::abs(hi) >= 1e99)
        geFail(eInvalidInput);
}

/// Newton's method on (C(t) - q) . C'(t) = 0 from `t`, kept within [lo, hi].
template <class P, class V, class Eval>
double refineClosest(const Eval& eval, double lo, double hi, const P& q, double t)
{
    constexpr int kMaxSteps = 40;
    P point;
    V d[2];
    for (int step = 0; step < kMaxSteps; ++step) {
        eval(t, 2, point, d);
        const V offset = point - q;
        const double f = offset.dotProduct(d[0]);
        const double df = d[0].dotProduct(d[0]) + offset.dotProduct(d[1]);
        if (!(std::abs(df) > 0))
            break;
        double next = t - f / df;
        if (!isFinite(next))
            break;
        next = std::clamp(next, lo, hi);
        if (std::abs(next - t) <= 1e-15 * (1 + std::abs(t))) {
            t = next;
            break;
        }
        t = next;
    }
    return t;
}

/// The parameter in [lo, hi] of the point nearest q: the samples at `params` (in increasing order,
/// ends included) bracket the candidates, and Newton's method refines each local minimum among them.
template <class P, class V, class Eval>
double closestParam(const Eval& eval, const std::vector<double>& params, const P& q)
{
    const double lo = params.front(), hi = params.back();
    std::vector<double> distances(params.size());
    P point;
    for (std::size_t i = 0; i < params.size(); ++i) {
        eval(params[i], 0, point, nullptr);
        distances[i] = (point - q).length();
    }
    double best = params[0], bestDistance = distances[0];
    for (std::size_t i = 0; i < params.size(); ++i) {
        const bool local = (i == 0 || distances[i] <= distances[i - 1]) &&
                           (i + 1 == params.size() || distances[i] <= distances[i + 1]);
        if (!local)
            continue;
        if (distances[i] < bestDistance) {
            best = params[i];
            bestDistance = distances[i];
        }
        const double a = params[i == 0 ? 0 : i - 1], b = params[std::min(i + 1, params.size() - 1)];
        const double t = refineClosest<P, V>(eval, std::max(lo, a), std::min(hi, b), q, params[i]);
        eval(t, 0, point, nullptr);
        const double distance = (point - q).length();
        if (distance < bestDistance) {
            best = t;
            bestDistance = distance;
        }
    }
    return best;
}

/// `count` parameters from lo to hi, ends included.
inline std::vector<double> evenParams(double lo, double hi, int count)
{
    std::vector<double> params(count);
    for (int i = 0; i < count; ++i)
        params[i] = i + 1 == count ? hi : lo + (hi - lo) * i / (count - 1);
    return params;
}

/// Adds `perPiece` - 1 parameters inside each piece between increasing breaks.
inline std::vector<double> refineParams(const std::vector<double>& breaks, int perPiece)
{
    std::vector<double> params;
    params.reserve((breaks.size() - 1) * perPiece + 1);
    for (std::size_t i = 0; i + 1 < breaks.size(); ++i) {
        for (int k = 0; k < perPiece; ++k)
            params.push_back(breaks[i] + (breaks[i + 1] - breaks[i]) * k / perPiece);
    }
    params.push_back(breaks.back());
    return params;
}

/// Points along the curve from the first break to the last, ends and breaks included, so that no chord
/// strays further than `tolerance` from the curve at its middle. A tolerance of 0 means a thousandth of
/// the size of the curve, with at most `kMaxDefaultSamples` points.
template <class P, class V, class Eval>
void sampleCurve(const Eval& eval, const std::vector<double>& breaks, double tolerance, KaArray<P>& points,
                 KaArray<double>* paramsOut)
{
    constexpr int kMaxDepth = 20;
    const std::vector<double> start = refineParams(breaks, 4);
    std::vector<P> startPoints(start.size());
    for (std::size_t i = 0; i < start.size(); ++i)
        eval(start[i], 0, startPoints[i], nullptr);

    int limit = kMaxSamples;
    if (!(tolerance > 0)) {
        double size = 0;
        for (const P& p : startPoints)
            size = std::max(size, (p - startPoints[0]).length());
        tolerance = std::max(size, 1e-300) * 1e-3;
        limit = std::max<int>(kMaxDefaultSamples, static_cast<int>(start.size()));
    }

    std::vector<P> outPoints{startPoints[0]};
    std::vector<double> outParams{start[0]};
    struct Piece {
        double a, b;
        P pa, pb;
        int depth;
    };
    std::vector<Piece> stack;
    for (std::size_t i = start.size() - 1; i > 0; --i)
        stack.push_back({start[i - 1], start[i], startPoints[i - 1], startPoints[i], 0});
    while (!stack.empty()) {
        const Piece piece = stack.back();
        stack.pop_back();
        const double mid = (piece.a + piece.b) / 2;
        P pm;
        eval(mid, 0, pm, nullptr);
        const V chord = piece.pb - piece.pa;
        const V toMid = pm - piece.pa;
        const double chordLength = chord.length();
        const double along = chordLength > 0 ? toMid.dotProduct(chord) / chordLength : 0;
        const double deviation = std::sqrt(std::max(0.0, toMid.dotProduct(toMid) - along * along));
        const bool room = static_cast<int>(outPoints.size() + stack.size()) + 2 < limit;
        if (deviation > tolerance && piece.depth < kMaxDepth && room) {
            stack.push_back({mid, piece.b, pm, piece.pb, piece.depth + 1});
            stack.push_back({piece.a, mid, piece.pa, pm, piece.depth + 1});
            continue;
        }
        outPoints.push_back(piece.pb);
        outParams.push_back(piece.b);
    }
    points = KaArray<P>(std::move(outPoints));
    if (paramsOut)
        *paramsOut = KaArray<double>(std::move(outParams));
}

/// The length of the curve from a to b, by Gauss-Legendre quadrature refined until it settles.
template <class P, class V, class Eval>
double arcLength(const Eval& eval, double a, double b, double tolerance)
{
    static constexpr std::array<double, 5> kNodes = {0.0, 0.5384693101056831, -0.5384693101056831,
                                                     0.9061798459386640, -0.9061798459386640};
    static constexpr std::array<double, 5> kWeights = {
        0.5688888888888889, 0.4786286704993665, 0.4786286704993665, 0.2369268850561891, 0.2369268850561891};
    const auto gauss = [&](double lo, double hi) {
        double sum = 0;
        P point;
        V d[1];
        for (std::size_t i = 0; i < kNodes.size(); ++i) {
            eval((lo + hi) / 2 + (hi - lo) / 2 * kNodes[i], 1, point, d);
            sum += kWeights[i] * d[0].length();
        }
        const double piece = sum * (hi - lo) / 2;
        if (!isFinite(piece)) // NaN or overflow would never settle
            geFail(eInvalidInput);
        return piece;
    };
    constexpr int kMaxDepth = 30;
    constexpr int kStartPieces = 8;
    // Past this many halvings every piece is taken as it stands, so that the work stays bounded.
    constexpr int kMaxHalvings = 1 << 16;
    int halvings = 0;
    double total = 0;
    struct Piece {
        double lo, hi, whole;
        int depth;
    };
    std::vector<Piece> stack;
    for (int i = kStartPieces; i > 0; --i) {
        const double lo = a + (b - a) * (i - 1) / kStartPieces, hi = a + (b - a) * i / kStartPieces;
        stack.push_back({lo, hi, gauss(lo, hi), 0});
    }
    const double tol = std::max(tolerance, 1e-13);
    while (!stack.empty()) {
        const Piece piece = stack.back();
        stack.pop_back();
        const double mid = (piece.lo + piece.hi) / 2;
        const double left = gauss(piece.lo, mid), right = gauss(mid, piece.hi);
        if (std::abs(left + right - piece.whole) <= tol * std::max(1.0, std::abs(piece.whole)) ||
            piece.depth >= kMaxDepth || ++halvings > kMaxHalvings) {
            total += left + right;
        } else {
            stack.push_back({mid, piece.hi, right, piece.depth + 1});
            stack.push_back({piece.lo, mid, left, piece.depth + 1});
        }
    }
    return total;
}

} // namespace kage
