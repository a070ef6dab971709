// What an edge derives from its curve and vertices: parameters, host curves and end points.

#include "host/geometry/KaGeCompositeCurve3d.h"
#include "host/geometry/KaGeEllipArc3d.h"
#include "host/geometry/KaGeLinearEnt3d.h"
#include "satcomposer/core/Straight.h"
#include "satcomposer/core/Topology.h"
#include "satcomposer/curves/Ellipse.h"
#include "satcomposer/curves/NURBSCurve.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace ACIS {

namespace {

// These three are compared with Curve::GetType, not with the host's type numbers; GetCurveType
// translates between the two.
constexpr int kStraightType = 0;
constexpr int kEllipseType = 1;
constexpr int kIntcurveType = 2;
constexpr double kPeriodSlack = 1e-6;
constexpr double kIntervalTolerance = 1e-12;
// More periods than this between two parameters is damage, not a turn to undo.
constexpr double kMaxPeriods = 1e12;

// Null both for a missing vertex and for a vertex without a point, so callers need a single test.
const KaGePoint3d* positionOf(const Vertex* vertex)
{
    return vertex && vertex->hasPoint() ? &vertex->GetPoint()->position() : nullptr;
}

const KaGePoint3d& checkedPosition(const Vertex* vertex)
{
    const KaGePoint3d* position = positionOf(vertex);
    if (!position)
        throwError(eInvalidData);
    return *position;
}

// Falls back when there is no vertex or point, and also when the definition cannot find a
// parameter, as a degenerate curve, which throws for it.
double parameterOf(const CurveDef& def, const Vertex* vertex, double fallback)
{
    const KaGePoint3d* position = positionOf(vertex);
    if (!vertex)
        return fallback;
    try {
        return position ? def.GetParameterByPoint(*position) : fallback;
    } catch (const SCException&) {
        return fallback;
    }
}

// The whole periods that take `gap` to zero or past it; by division, as a loop never ends on huge gaps.
double periodsFor(double gap, double period)
{
    // Written as a negation so that a NaN gap also gives zero periods.
    if (!(gap > 0))
        return 0;
    // A gap of 7 with a period of 6.283 gives 1.11, rounded up to 2 periods. An infinite or
    // absurdly large quotient gives 0, which leaves the parameters where they are.
    const double periods = std::ceil(gap / period);
    return periods <= kMaxPeriods ? periods : 0;
}

// Moves (start, end) by whole periods into the curve's range [lo, hi].
void intoPeriod(double& start, double& end, double lo, double hi, double period)
{
    // A zero, negative, NaN or infinite period cannot be counted in, so the parameters stay
    // untouched.
    if (!(period > 0) || !std::isfinite(period))
        return;
    // Puts the end after the start first: 5 to 1 with a period of 6.283 becomes 5 to 7.283.
    if (start > end)
        end += periodsFor(start - end, period) * period;
    // Both ends move by the same amount from here on, so the length of the span is kept.
    const double up = periodsFor(lo + kPeriodSlack - std::min(start, end), period) * period;
    start += up;
    end += up;
    // The downward shift comes last, so the upper bound decides for a span across the seam: in [0,
    // 6.283], 5 to 7.283 becomes -1.283 to 1.
    const double down = periodsFor(std::max(start, end) - (hi + kPeriodSlack), period) * period;
    start -= down;
    end -= down;
}

} // namespace

// The edge parameters in the curve's own direction: a reversed edge on a kind that negates them runs
// from the negated end to the negated start.
std::pair<double, double> Edge::curveParameters(const Edge& edge)
{
    // Fills the cached parameters on first use; they are stored in the edge's direction, not the
    // curve's.
    edge._calculateParameters();
    const double start = edge.startParameter(), end = edge.endParameter();
    if (edge.GetSense())
        return {start, end};
    const Curve* curve = edge.GetCurve();
    // Both sign and order change, which keeps the range ascending: a reversed edge stored as -5 to
    // -2 covers 2 to 5 on the curve.
    if (curve && negatesParameters(curve->GetType()))
        return {-end, -start};
    return {-start, -end};
}

// An edge between different points gives its own parameters. The closed case uses the curve
// without a test, so GetCurve and GetCurveAsNurb check for one before they call this.
KaGeInterval Edge::curveRange() const
{
    const auto [start, end] = curveParameters(*this);
    if (!closedBetweenVertices())
        return KaGeInterval(start, end, kIntervalTolerance);
    // A closed edge takes the whole curve; on a periodic one, the turn that starts at its vertex, as
    // the whole curve need not start there.
    const CurveDef& def = *GetCurve()->GetDef();
    try {
        // On an ellipse whose vertex lies at 1.5 this gives 1.5 to 7.783 rather than a turn from
        // 0. A definition that throws here is treated like one that is not periodic and gets the
        // unbounded interval.
        if (def.IsPeriodic() && end > start && end - start <= def.GetPeriod() * (1 + kPeriodSlack))
            return KaGeInterval(start, end, kIntervalTolerance);
    } catch (const SCException&) {
    }
    return KaGeInterval(kIntervalTolerance);
}

// Type 3, the degenerate curve, is not among them, so its parameters keep their sign when an edge
// is reversed.
bool Edge::negatesParameters(int curveType)
{
    return curveType == kStraightType || curveType == kEllipseType || curveType == kIntcurveType;
}

void Edge::ReverseCurveSCParams(int curveType, double& a, double& b)
{
    if (negatesParameters(curveType)) {
        a = -a;
        b = -b;
    }
}

// An ellipse mirrors its angles about a quarter turn: 0 to 1 becomes 2.142 to 3.142. An intcurve
// turns 2 to 5 into -5 to -2, and a straight stays as it is. Applying the swap twice restores the
// values. The pair is built before the assignment, so neither old value is lost.
void Edge::SwapCurveGeParams(int curveType, double& a, double& b)
{
    if (curveType == kEllipseType)
        std::tie(a, b) = std::pair(std::numbers::pi - b, std::numbers::pi - a);
    else if (curveType == kIntcurveType)
        std::tie(a, b) = std::pair(-b, -a);
}

// Finds the parameters once and keeps them, although the method is const. The vertices are
// projected onto the curve, negated for a reversed edge, widened to a full turn or range if they
// coincide, and moved by whole periods into the curve's range. An SCException in the later steps
// ends in zeros, which are kept as well.
void Edge::_calculateParameters() const
{
    if (parametersKnown_)
        return;
    startParameter_ = endParameter_ = 0.0;
    const Curve* curve = GetCurve();
    if (!curve) {
        parametersKnown_ = true;
        return;
    }
    const CurveDef& def = *curve->GetDef();
    const int type = curve->GetType();
    const bool reversed = !GetSense();
    // The fallbacks differ on purpose: with 0 for both, an edge without vertices would look closed
    // below.
    double start = parameterOf(def, GetStart(), 0.0);
    double end = parameterOf(def, GetEnd(), 1.0);
    if (reversed)
        ReverseCurveSCParams(type, start, end);
    try {
        // Equal parameters mean the edge comes back to where it began. On an ellipse with its
        // vertex at 1 the result is 1 to 7.283; a curve without a period gives its whole range
        // instead.
        if (start == end) {
            if (def.IsPeriodic())
                end = start + def.GetPeriod();
            else
                std::tie(start, end) = std::pair(def.GetParameterStartRange(), def.GetParameterEndRange());
        }
    } catch (const SCException&) {
        start = end = 0.0;
    }
    try {
        const AUXInterval& interval = def.GetInterval();
        double lo = 0.0, hi = 0.0;
        // The definition's own bounds go before the full period, so a trimmed periodic curve is
        // matched to its trimmed part.
        if (interval.isBounded())
            std::tie(lo, hi) = std::pair(interval.lowerBound(), interval.upperBound());
        else if (def.IsPeriodic())
            std::tie(lo, hi) = std::pair(def.GetParameterStartRange(), def.GetParameterEndRange());
        // The range has to be mirrored like the parameters, and swapped to stay ascending: 0 to
        // 6.283 becomes -6.283 to 0, where a reversed edge from 3 to 1, now -3 to -1, fits without
        // a shift.
        if (reversed) {
            ReverseCurveSCParams(type, lo, hi);
            std::swap(lo, hi);
        }
        if (def.IsPeriodic())
            intoPeriod(start, end, lo, hi, def.GetPeriod());
        startParameter_ = start;
        endParameter_ = end;
    } catch (const SCException&) {
        startParameter_ = endParameter_ = 0.0;
    }
    // Only now: a failure that passes on, such as memory running out, leaves them to be found again
    // rather than held as zero.
    parametersKnown_ = true;
}

double Edge::GetGeStartParam() const
{
    return curveParameters(*this).first;
}

double Edge::GetGeEndParam() const
{
    return curveParameters(*this).second;
}

// Compares places, not vertex objects: two vertices within the tolerance of each other close the
// edge, while a missing point leaves it open.
bool Edge::closedBetweenVertices() const
{
    const KaGePoint3d* start = positionOf(GetStart());
    const KaGePoint3d* end = positionOf(GetEnd());
    return start && end && start->isEqualTo(*end, KaGeContext::gTol);
}

// The caller owns the returned curve. It is null without a curve, for other codes, and for
// definitions without a host form, such as the degenerate curve.
KaGeCurve3d* Edge::GetCurve(getCurve code) const
{
    const Curve* curve = GetCurve();
    if (!curve || (code != kAsStored && code != kAlongEdge))
        return nullptr;
    KaGeCurve3d* host = curve->GetDef()->GetCurve(curveRange());
    // A closed reversed edge runs against its curve too.
    if (host && code == kAlongEdge && !GetSense())
        SCReverseCurve(host);
    return host;
}

// On false the output is not to be used; the reversal is done on the caller's curve, so the
// definition keeps its direction.
bool Edge::GetCurveAsNurb(KaGeNurbCurve3d& nurb, getCurve code) const
{
    const Curve* curve = GetCurve();
    if (!curve || (code != kAsStored && code != kAlongEdge))
        return false;
    if (!curve->GetDef()->GetNurbs(nurb, curveRange()))
        return false;
    if (code == kAlongEdge && !GetSense())
        KaGeNurbsUtils::reverseParamNurbsAcis<KaGeNurbCurve3d, KaGePoint3d>(&nurb);
    return true;
}

// The interval is read from a temporary host curve, so it is in host parameters after any
// reversal. Other codes and edges without a host curve return the unbounded interval.
KaGeInterval Edge::GetGeParams(getVertex code) const
{
    KaGeInterval interval(kIntervalTolerance);
    if (code != kBothVertices && code != kBothAlongCurve)
        return interval;
    const std::unique_ptr<KaGeCurve3d> host(GetCurve(code == kBothVertices ? kAlongEdge : kAsStored));
    if (host)
        host->getInterval(interval);
    return interval;
}

// Circles are reported as elliptical arcs, since both are stored as ellipses. An intcurve counts
// as NURBS only if its definition can deliver one; null or an SCException makes it a general
// curve.
int Edge::GetCurveType() const
{
    const Curve* curve = GetCurve();
    switch (curve ? curve->GetType() : -1) {
    case kStraightType: return KaGe::kLineSeg3d;
    case kEllipseType: return KaGe::kEllipArc3d;
    case kIntcurveType: try { return curve->GetDef()->GetNurbs() ? KaGe::kNurbCurve3d : KaGe::kCurve3d;
        } catch (const SCException&) {
            return KaGe::kCurve3d;
        }
    default: return KaGe::kCurve3d;
    }
}

// The two codes for both vertices write two points, so the array must have room for them. Both
// vertices need a point even when one is asked for; otherwise this is eInvalidData. A null array
// or another code returns false before the vertices are looked at.
bool Edge::getGeVertex(KaGePoint3d* points, getVertex code) const
{
    const bool writes = code == kStartVertex || code == kEndVertex || code == kCurveEntry ||
                        code == kCurveExit || code == kBothVertices || code == kBothAlongCurve;
    if (!points || !writes)
        return false;
    const KaGePoint3d start = checkedPosition(GetStart());
    const KaGePoint3d end = checkedPosition(GetEnd());
    const bool forward = GetSense();
    // Start and end follow the edge, entry and exit the curve: a reversed edge from A to B enters
    // its curve at B.
    const KaGePoint3d entry = forward ? start : end;
    const KaGePoint3d exit = forward ? end : start;
    switch (code) {
    case kStartVertex: points[0] = start; break;
    case kEndVertex: points[0] = end; break;
    case kCurveEntry: points[0] = entry; break;
    case kCurveExit: points[0] = exit; break;
    case kBothVertices:
        points[0] = start;
        points[1] = end;
        break;
    default:
        points[0] = entry;
        points[1] = exit;
        break;
    }
    return true;
}

// Reverses in place. Arcs, segments and NURBS curves have their own routines, and other types use
// the host's reversal.
void Edge::SCReverseCurve(KaGeCurve3d* curve)
{
    if (!curve)
        return;
    switch (curve->type()) {
    case KaGe::kEllipArc3d: EllipseDef::reverseEllipticArc(static_cast<KaGeEllipArc3d&>(*curve)); break;
    case KaGe::kLineSeg3d: StraightDef::ReverseLineSeg3d(static_cast<KaGeLineSeg3d&>(*curve)); break;
    case KaGe::kNurbCurve3d:
        KaGeNurbsUtils::reverseParamNurbsAcis<KaGeNurbCurve3d, KaGePoint3d>(
            static_cast<KaGeNurbCurve3d*>(curve));
        break;
    // The order of the pieces turns as well as each piece: A, B, C becomes reversed C, B, A.
    // Copies are reversed, so the composite stays intact until it is replaced, and the vector
    // keeps them alive while the new one is built.
    case KaGe::kCompositeCurve3d: {
        auto& composite = static_cast<KaGeCompositeCurve3d&>(*curve);
        std::vector<std::unique_ptr<KaGeCurve3d>> pieces;
        for (int i = composite.numCurves() - 1; i >= 0; --i) {
            pieces.emplace_back(composite.curveAt(i).copy());
            SCReverseCurve(pieces.back().get());
        }
        KaArray<const KaGeCurve3d*> list;
        for (const auto& piece : pieces)
            list.push_back(piece.get());
        composite = KaGeCompositeCurve3d(list);
        break;
    }
    default: curve->reverseParam(); break;
    }
}

} // namespace ACIS
