/*
 * Keeps an ellipse twice: as a host arc that does the geometry, and as normal, major axis vector
 * and ratio, the form that is written. Setting either form updates the other, through setFromAxes
 * or keepAxesOfArc. Parameters are angles in radians with a period of a full turn, and host and
 * NURBS curves are derived from the arc on request.
 */
#include "satcomposer/curves/Ellipse.h"

#include "satcomposer/curves/NURBSEllipse.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace ACIS {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// About 8.9e-16, a few rounding steps around 1; a longer deviation is a normal that really needs
// scaling.
constexpr double kUnitLength = 4 * std::numeric_limits<double>::epsilon();

// Normalising a unit vector again can move its last digit; a stored unit normal is written as it is.
KaGeVector3d unit(const KaGeVector3d& v)
{
    return std::fabs(v.length() - 1) <= kUnitLength ? v : v.normal();
}

} // namespace

EllipseDef::EllipseDef(File* file, const KaGePoint3d& centre, const KaGeVector3d& normal,
                       const KaGeVector3d& majorAxis, double ratio, const AUXInterval& interval)
    : CurveDef(file)
{
    setFromAxes(centre, normal, majorAxis, ratio);
    SetInterval(interval);
}

EllipseDef::EllipseDef(File* file, const KaGeEllipArc3d& arc, const AUXInterval& interval)
    : CurveDef(file), arc_(arc)
{
    keepAxesOfArc();
    SetInterval(interval);
}

EllipseDef::~EllipseDef() = default;

// The length of the axis vector is the major radius: a vector of length 4 with ratio 0.5 gives
// radii 4 and 2. The minor direction is normal cross major, which fixes the sense of rotation. The
// given values are stored unchanged rather than taken back from the arc, so that rounding does not
// alter them on export.
void EllipseDef::setFromAxes(const KaGePoint3d& centre, const KaGeVector3d& normal,
                             const KaGeVector3d& majorAxis, double ratio)
{
    const double major = majorAxis.length();
    arc_.set(centre, majorAxis, normal.crossProduct(majorAxis), major, ratio * major);
    normal_ = normal;
    majorAxis_ = majorAxis;
    ratio_ = ratio;
}

AUXStreamIn& EllipseDef::Import(AUXStreamIn& in)
{
    KaGePoint3d centre;
    KaGeVector3d normal, majorAxis;
    double ratio = 1.0;
    in >> centre >> normal >> majorAxis >> ratio;
    setFromAxes(centre, normal, majorAxis, ratio);
    return CurveDef::Import(in);
}

AUXStreamOut& EllipseDef::Export(AUXStreamOut& out) const
{
    out << arc_.center() << unit(normal_) << majorAxis_ << ratio_;
    return CurveDef::Export(out);
}

double EllipseDef::GetParameterByPoint(const KaGePoint3d& point) const
{
    return arc_.paramOf(point, KaGeContext::gTol);
}

double EllipseDef::GetParameterEndRange() const
{
    return kTwoPi;
}

double EllipseDef::GetPeriod() const
{
    return kTwoPi;
}

// Returns false and leaves the output alone when the conversion yields no control points.
bool EllipseDef::makeNurbs(const KaGeEllipArc3d& arc, double start, double end, KaGeNurbCurve3d& out)
{
    const SCc_NURBSEllipse nurbs(arc, start, end, SCc_NURBSEllipse::kKnotsAngles, 0, 1, 1);
    if (nurbs.getNumberCtlPoints() < 1)
        return false;
    nurbs.makeGeNurbCurve(out);
    return true;
}

const KaGeNurbCurve3d* EllipseDef::GetNurbs() const
{
    // Built on the first call and kept; the pointer belongs to the definition. A failed attempt is
    // not remembered, so the next call tries again. An unbounded interval gives the turn from -pi
    // to pi, whereas the overload with a range starts at 0.
    if (!nurbs_) {
        const AUXInterval& interval = GetInterval();
        const bool bounded = interval.isBounded();
        auto made = std::make_unique<KaGeNurbCurve3d>();
        if (!makeNurbs(arc_, bounded ? interval.lowerBound() : -std::numbers::pi,
                       bounded ? interval.upperBound() : std::numbers::pi, *made))
            return nullptr;
        nurbs_ = std::move(made);
    }
    return nurbs_.get();
}

bool EllipseDef::GetNurbs(KaGeNurbCurve3d& nurb, const KaGeInterval& range) const
{
    const bool bounded = range.isBounded();
    return makeNurbs(arc_, bounded ? range.lowerBound() : 0.0, bounded ? range.upperBound() : kTwoPi, nurb);
}

// An unbounded range leaves the angles of the stored arc as they are. The caller owns the result.
KaGeCurve3d* EllipseDef::GetCurve(const KaGeInterval& range) const
{
    auto curve = std::make_unique<KaGeEllipArc3d>(arc_);
    if (range.isBounded())
        curve->setAngles(range.lowerBound(), range.upperBound());
    return curve.release();
}

void EllipseDef::SetArc(const KaGePoint3d& centre, const KaGeVector3d& majorAxis,
                        const KaGeVector3d& minorAxis, double majorRadius, double minorRadius)
{
    arc_.set(centre, majorAxis, minorAxis, majorRadius, minorRadius);
    keepAxesOfArc();
}

void EllipseDef::SetArc(const KaGeEllipArc3d& arc)
{
    arc_ = arc;
    keepAxesOfArc();
}

// The reverse of setFromAxes: the host's axis direction gets its radius back as length, and radii
// 4 and 2 give ratio 0.5.
void EllipseDef::keepAxesOfArc()
{
    normal_ = arc_.normal();
    majorAxis_ = arc_.majorAxis() * arc_.majorRadius();
    ratio_ = arc_.minorRadius() / arc_.majorRadius();
}

std::unique_ptr<EllipseDef> EllipseDef::copy(File* file) const
{
    // Goes through the arc constructor, so the copy's axes and ratio are worked out from the arc
    // again.
    return std::make_unique<EllipseDef>(file, arc_, GetInterval());
}

// Flipping the minor axis mirrors the angles, so they are negated and swapped to cover the same
// points. An arc from 0 to pi/2 becomes -pi/2 to 0: its new start, at -pi/2 on the flipped axis,
// is the old end. The normal turns round with it.
void EllipseDef::reverseEllipticArc(KaGeEllipArc3d& arc)
{
    KaGeInterval interval;
    arc.getInterval(interval);
    arc.set(arc.center(), arc.majorAxis(), -arc.minorAxis(), arc.majorRadius(), arc.minorRadius(),
            -interval.upperBound(), -interval.lowerBound());
}

} // namespace ACIS
