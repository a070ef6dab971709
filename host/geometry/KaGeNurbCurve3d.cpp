/*
 * Keeps a B-spline as homogeneous control points and knots in a `Spline`, with a separate
 * interval, and checks input before the numeric core sees it. `set` builds a whole new spline and
 * then swaps it in, while the single-value setters check their value first. Evaluation, splitting
 * and break lists go through `spline()`, which refuses an empty curve. The closest-point search
 * uses the control points as bounds, which holds because weights are kept positive.
 */
#include "host/geometry/KaGeNurbCurve3d.h"

#include "host/geometry/CurveNumerics.h"
#include "host/geometry/NurbsCore.h"

namespace {

using Spline = kage::nurbs::Spline<3>;
constexpr double kIntervalTolerance = 1e-12;

bool isFinite(const KaGePoint3d& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Positive weights keep the homogeneous divisor away from zero and each span inside the hull of
// its control points, which `boxDistance` depends on.
bool validWeight(double w)
{
    return std::isfinite(w) && w > 0;
}

/// The spline of a definition, or a failure when the definition does not make one.
Spline makeSpline(int degree, const KaGeKnotVector& knots, const KaArray<KaGePoint3d>& points,
                  const KaArray<double>& weights)
{
    const int count = static_cast<int>(points.size());
    const bool rational = !weights.empty();
    // The counts are settled before any knot is indexed below. Five points of degree 3 need
    // exactly nine knots.
    if (degree < 1 || degree > kage::nurbs::kMaxDegree || count <= degree ||
        knots.length() != count + degree + 1 || (rational && static_cast<int>(weights.size()) != count))
        geFail(eInvalidInput);
    const KaArray<double>& values = knots.values();
    // Repeated knots are allowed, but the range from knot `degree` to knot `count` must have
    // width: it is where the curve is defined, and a periodic curve divides by it.
    if (!std::all_of(values.begin(), values.end(), [](double k) { return std::isfinite(k); }) ||
        !std::is_sorted(values.begin(), values.end()) || !(values[degree] < values[count]))
        geFail(eInvalidInput);
    Spline spline{degree, std::vector<double>(values.begin(), values.end()), {}, rational};
    spline.homogeneous.reserve(count * Spline::kStride);
    for (int i = 0; i < count; ++i) {
        const double w = rational ? weights[i] : 1.0;
        if (!validWeight(w) || !isFinite(points[i]))
            geFail(eInvalidInput);
        // Coordinates are stored already multiplied by the weight: point (2, 4, 0) with weight 0.5
        // becomes 1, 2, 0, 0.5.
        for (const double c : {points[i].x * w, points[i].y * w, points[i].z * w, w})
            spline.homogeneous.push_back(c);
    }
    return spline;
}

/// Along a span of degree p the squared distance to a point is a polynomial of degree 2p, with up to p
/// dips, some of them narrow: four samples for each find their basins.
/// How far short of its end, as a part of its width, a span is searched.
constexpr double kInset = 1e-9;

int samplesPerSpan(int degree)
{
    // A cubic is sampled at a density of 16 for each span.
    return 4 * (degree + 1);
}

/// The distance from `p` to the box of control points first to last.
double boxDistance(const Spline& s, int first, int last, const KaGePoint3d& p)
{
    // Starting inside out lets the first control point set both ends of each axis.
    double lo[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, hi[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (int i = first; i <= last; ++i) {
        const auto q = s.point(i);
        for (int c = 0; c < 3; ++c) {
            lo[c] = std::min(lo[c], q[c]);
            hi[c] = std::max(hi[c], q[c]);
        }
    }
    double sum = 0;
    for (int c = 0; c < 3; ++c) {
        // Zero while p lies between the box sides on this axis. With sides 0 and 2, a coordinate
        // of 5 gives 3 and a coordinate of 1 gives 0. The result is a lower bound for the distance
        // to the span.
        const double d = std::max({lo[c] - p[c], 0.0, p[c] - hi[c]});
        sum += d * d;
    }
    return std::sqrt(sum);
}

KaGeInterval rangeOf(const Spline& spline)
{
    return KaGeInterval(spline.startParam(), spline.endParam(), kIntervalTolerance);
}

} // namespace

// `spline_` is allocated even for an empty curve, so the other methods dereference it without a
// null test.
KaGeNurbCurve3d::KaGeNurbCurve3d() : spline_(std::make_unique<Spline>()), interval_(kIntervalTolerance) {}

KaGeNurbCurve3d::KaGeNurbCurve3d(int degree, const KaGeKnotVector& knots, const KaArray<KaGePoint3d>& points,
                                 const KaArray<double>& weights, bool periodic)
    : KaGeNurbCurve3d()
{
    set(degree, knots, points, weights, periodic);
}

// Takes a spline as it is, with no checks, for pieces cut from a curve that is already valid. The
// knot tolerance stays at its default until the caller sets it.
KaGeNurbCurve3d::KaGeNurbCurve3d(Spline spline, bool periodic, const KaGeInterval& interval)
    : spline_(std::make_unique<Spline>(std::move(spline))), periodic_(periodic), interval_(interval)
{}

// Copies the spline itself, so that changing one curve leaves the other alone. Declaring this also
// means there is no implicit move, which would leave a null `spline_` behind.
KaGeNurbCurve3d::KaGeNurbCurve3d(const KaGeNurbCurve3d& other)
    : KaGeSplineEnt3d(other), spline_(std::make_unique<Spline>(*other.spline_)), periodic_(other.periodic_),
      interval_(other.interval_), knotTolerance_(other.knotTolerance_)
{}

KaGeNurbCurve3d& KaGeNurbCurve3d::operator=(const KaGeNurbCurve3d& other)
{
    if (this != &other) {
        *spline_ = *other.spline_;
        periodic_ = other.periodic_;
        interval_ = other.interval_;
        knotTolerance_ = other.knotTolerance_;
    }
    return *this;
}

// Defined here because the header only declares `Spline`, and `unique_ptr` needs the complete type
// to delete it.
KaGeNurbCurve3d::~KaGeNurbCurve3d() = default;

// `makeSpline` fails before anything is assigned, so a bad definition leaves the old curve whole.
// Success also discards an interval set earlier and returns to the full range of the knots.
KaGeNurbCurve3d& KaGeNurbCurve3d::set(int degree, const KaGeKnotVector& knots,
                                      const KaArray<KaGePoint3d>& points, const KaArray<double>& weights,
                                      bool periodic)
{
    *spline_ = makeSpline(degree, knots, points, weights);
    periodic_ = periodic;
    interval_ = rangeOf(*spline_);
    knotTolerance_ = knots.tolerance();
    return *this;
}

void KaGeNurbCurve3d::getDefinitionData(int& degree, bool& rational, bool& periodic, KaGeKnotVector& knots,
                                        KaArray<KaGePoint3d>& points, KaArray<double>& weights) const
{
    degree = spline_->degree;
    rational = spline_->rational;
    periodic = periodic_;
    knots = this->knots();
    std::vector<KaGePoint3d> p(numControlPoints());
    // Stays empty for a non-rational curve, so handing the arrays back to `set` gives a
    // non-rational curve again.
    std::vector<double> w;
    for (int i = 0; i < numControlPoints(); ++i) {
        p[i] = controlPointAt(i);
        if (rational)
            w.push_back(spline_->weight(i));
    }
    points = KaArray<KaGePoint3d>(std::move(p));
    weights = KaArray<double>(std::move(w));
}

// The gate for work that needs a defined curve. Plain queries such as `degree` and
// `numControlPoints` read `spline_` directly and therefore also answer on an empty one.
const Spline& KaGeNurbCurve3d::spline() const
{
    if (spline_->count() == 0)
        geFail(eInvalidInput);
    return *spline_;
}

// Returns the index so that the check can stand inside the expression that uses it.
int KaGeNurbCurve3d::checkedIndex(int index, int count) const
{
    if (index < 0 || index >= count)
        kaThrowInvalidIndex();
    return index;
}

int KaGeNurbCurve3d::degree() const
{
    return spline_->degree;
}

bool KaGeNurbCurve3d::isRational() const
{
    return spline_->rational;
}

int KaGeNurbCurve3d::numControlPoints() const
{
    return spline_->count();
}

KaGePoint3d KaGeNurbCurve3d::controlPointAt(int index) const
{
    const auto p = spline_->point(checkedIndex(index, numControlPoints()));
    return {p[0], p[1], p[2]};
}

KaGeNurbCurve3d& KaGeNurbCurve3d::setControlPointAt(int index, const KaGePoint3d& point)
{
    if (!isFinite(point))
        geFail(eInvalidInput);
    spline_->setPoint(checkedIndex(index, numControlPoints()), {point.x, point.y, point.z});
    return *this;
}

double KaGeNurbCurve3d::weightAt(int index) const
{
    return spline_->weight(checkedIndex(index, numControlPoints()));
}

KaGeNurbCurve3d& KaGeNurbCurve3d::setWeightAt(int index, double weight)
{
    checkedIndex(index, numControlPoints());
    if (!validWeight(weight))
        geFail(eInvalidInput);
    spline_->setWeight(index, weight);
    // Set even when the weight is 1; from then on `getDefinitionData` hands out weights.
    spline_->rational = true;
    return *this;
}

int KaGeNurbCurve3d::numKnots() const
{
    return static_cast<int>(spline_->knots.size());
}

double KaGeNurbCurve3d::knotAt(int index) const
{
    return spline_->knots[checkedIndex(index, numKnots())];
}

KaGeNurbCurve3d& KaGeNurbCurve3d::setKnotAt(int index, double value)
{
    // The change is tried on a copy, so a refused value leaves the curve's knots untouched. The
    // interval is not adjusted to the new knots.
    std::vector<double> knots = spline_->knots;
    knots[checkedIndex(index, numKnots())] = value;
    const int p = spline_->degree, n = spline_->count();
    if (!std::isfinite(value) || !std::is_sorted(knots.begin(), knots.end()) || !(knots[p] < knots[n]))
        geFail(eInvalidInput);
    spline_->knots = std::move(knots);
    return *this;
}

KaGeKnotVector KaGeNurbCurve3d::knots() const
{
    return KaGeKnotVector(KaArray<double>(spline_->knots), knotTolerance_);
}

KaGeNurbCurve3d& KaGeNurbCurve3d::setKnotTolerance(double tolerance)
{
    knotTolerance_ = tolerance;
    return *this;
}

double KaGeNurbCurve3d::startParam() const
{
    return spline().startParam();
}

double KaGeNurbCurve3d::endParam() const
{
    return spline().endParam();
}

KaGeNurbCurve3d& KaGeNurbCurve3d::insertKnot(double param)
{
    const Spline& s = spline();
    // A knot may be raised to multiplicity degree + 1 and no further: for a cubic the fourth copy
    // is accepted and the fifth refused. The negated range test also refuses NaN.
    if (!(param >= s.startParam() && param <= s.endParam()) || s.multiplicity(param) > s.degree)
        geFail(eInvalidInput);
    spline_->insertKnot(param);
    return *this;
}

KaGeNurbCurve3d& KaGeNurbCurve3d::transformBy(const KaGeMatrix3d& matrix)
{
    // For an affine matrix, mapping the control points maps the whole curve, because each curve
    // point is a mean of them with factors summing to one. Knots and interval stay.
    for (int i = 0; i < numControlPoints(); ++i)
        setControlPointAt(i, matrix * controlPointAt(i));
    return *this;
}

void KaGeNurbCurve3d::getInterval(KaGeInterval& interval) const
{
    interval = interval_;
}

KaGeNurbCurve3d& KaGeNurbCurve3d::setInterval(const KaGeInterval& interval)
{
    interval_ = interval;
    return *this;
}

KaGeNurbCurve3d& KaGeNurbCurve3d::reverseParam()
{
    spline_->reverse();
    // The bounds change places as well as sign: 1 to 3 becomes -3 to -1, and a curve bounded only
    // above at 3 becomes bounded only below at -3.
    KaGeInterval reversed(interval_.tolerance());
    if (interval_.isBoundedAbove())
        reversed.setLower(-interval_.upperBound());
    if (interval_.isBoundedBelow())
        reversed.setUpper(-interval_.lowerBound());
    interval_ = reversed;
    return *this;
}

bool KaGeNurbCurve3d::isPeriodic(double& period) const
{
    // The length of the knot range is reported even when the curve is not periodic; only the
    // returned flag tells whether it repeats.
    period = spline_->count() > 0 ? spline_->endParam() - spline_->startParam() : 0;
    return periodic_;
}

void KaGeNurbCurve3d::evaluate(double param, int count, KaGePoint3d& point, KaGeVector3d* derivatives) const
{
    const Spline& s = spline();
    if (periodic_) {
        // Reduce by division: a loop would never end on a huge parameter.
        const double start = s.startParam(), period = s.endParam() - start;
        // With a range of 0 to 2, parameter 5 makes two turns and becomes 1, while -0.5 makes -1
        // turn and becomes 1.5. The end of the range maps to its start.
        const double turns = std::floor((param - start) / period);
        if (std::isfinite(turns))
            param -= turns * period;
    }
    double out[kage::nurbs::kMaxDerivatives + 1][3];
    // Derivatives beyond the supported order are not written, so those entries of the caller's
    // array keep their old content. With a count of 0 the array is not touched and may be null.
    const int n = std::clamp(count, 0, kage::nurbs::kMaxDerivatives);
    s.evaluate(param, n, out);
    point = {out[0][0], out[0][1], out[0][2]};
    for (int k = 1; k <= n; ++k)
        derivatives[k - 1] = {out[k][0], out[k][1], out[k][2]};
}

double KaGeNurbCurve3d::paramOf(const KaGePoint3d& point, const KaGeTol& tol) const
{
    const Spline& s = spline();
    if (!isFinite(point))
        geFail(eInvalidInput);
    const double lower = interval_.lowerBound(), upper = interval_.upperBound();
    // Beyond the knots the curve is extrapolated, where the boxes do not hold it.
    if (periodic_ || !(lower >= s.startParam()) || !(upper <= s.endParam()) || !(lower < upper))
        return KaGeCurve3d::paramOf(point, tol);
    // A piece of the search: a lower bound for its distance, and its parameters clipped to the
    // interval.
    struct Span {
        double distance, a, b;
    };
    std::vector<Span> spans;
    // Span i lies between knots i and i + 1 and is shaped by control points i - degree to i.
    // Repeated knots give spans of no width, which the a < b test drops.
    for (int i = s.degree; i < s.count(); ++i) {
        const double a = std::max(s.knots[i], lower), b = std::min(s.knots[i + 1], upper);
        // Short of a knot inside the interval, which would hand the search the derivatives of the next
        // span: at a kink they lead away from this span's own dip. The next span starts at the knot.
        if (a < b)
            spans.push_back(
                {boxDistance(s, i - s.degree, i, point), a, b < upper ? b - (b - a) * kInset : b});
    }
    // Nearest box first, so that a good point is found early and the rest can be cut off.
    std::sort(spans.begin(), spans.end(),
              [](const Span& x, const Span& y) { return x.distance < y.distance; });
    const auto eval = [this](double t, int n, KaGePoint3d& p, KaGeVector3d* d) { evaluate(t, n, p, d); };
    double best = lower, bestDistance = HUGE_VAL;
    for (const Span& span : spans) {
        // The spans are sorted, so once one box is too far all later ones are too. The infinite
        // starting distance lets the first span through.
        if (span.distance > bestDistance)
            break;
        const double t = kage::closestParam<KaGePoint3d, KaGeVector3d>(
            eval, kage::refineParams({span.a, span.b}, samplesPerSpan(s.degree)), point);
        const double distance = evalPoint(t).distanceTo(point);
        // Strict, so on a tie the point found first stays.
        if (distance < bestDistance) {
            best = t;
            bestDistance = distance;
        }
    }
    return best;
}

void KaGeNurbCurve3d::getSplitCurves(double param, KaGeCurve3d*& first, KaGeCurve3d*& second) const
{
    // Cleared before any check, so a failure leaves null pointers rather than stale ones.
    first = second = nullptr;
    const Spline& s = spline();
    // Tested by itself because NaN would pass the negated comparison below and be taken for a
    // parameter before the start.
    if (std::isnan(param))
        geFail(eInvalidInput);
    // Only the part where interval and knots overlap can be split. With knots over 0 to 10 and an
    // interval of 2 to 8, splitting at 1 gives only a second curve, and splitting at 5 gives
    // intervals 2 to 5 and 5 to 8.
    const double lower = std::max(interval_.lowerBound(), s.startParam());
    const double upper = std::min(interval_.upperBound(), s.endParam());
    if (!(param > lower)) {
        second = copy();
        return;
    }
    if (!(param < upper)) {
        first = copy();
        return;
    }
    Spline before, after;
    s.split(param, before, after);
    KaGeInterval head = interval_, tail = interval_;
    head.setUpper(param);
    tail.setLower(param);
    // Both pieces are owned here until the second allocation has succeeded; a failure there frees
    // the first. They are open ends of the curve, hence not periodic.
    std::unique_ptr<KaGeNurbCurve3d> a(new KaGeNurbCurve3d(std::move(before), false, head));
    std::unique_ptr<KaGeNurbCurve3d> b(new KaGeNurbCurve3d(std::move(after), false, tail));
    a->knotTolerance_ = b->knotTolerance_ = knotTolerance_;
    second = b.release();
    first = a.release();
}

void KaGeNurbCurve3d::getBreaks(double from, double to, KaArray<double>& breaks) const
{
    const Spline& s = spline();
    // The ends given by the caller frame the list even when they are not knots. Knots 0, 0, 0, 1,
    // 1, 2, 2, 2 from 0 to 2 give 0, 1, 2.
    std::vector<double> result{from};
    const auto begin = std::upper_bound(s.knots.begin(), s.knots.end(), from);
    const auto end = std::lower_bound(s.knots.begin(), s.knots.end(), to);
    // Compared with < because `begin` can lie past `end` when `from` is not below `to`; the list
    // is then just the two ends.
    for (auto k = begin; k < end; ++k) {
        if (*k > result.back())
            result.push_back(*k);
    }
    result.push_back(to);
    breaks = KaArray<double>(std::move(result));
}
