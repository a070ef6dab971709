/*
 * Reads, writes and converts two kinds of intcurve, one given by a law and one a helix. Reading a
 * helix takes its frame, growth and angle range from the stream and then samples them into a
 * spline, since its own record holds none. Writing picks the form by the stream's version: the
 * helix's own record, a law curve made by createFromHelix, or an exact curve around the helix's
 * spline. The last two need that spline and throw when there is none.
 */
#include "satcomposer/curves/HelixLaw.h"

#include "host/root/NumberText.h"
#include "satcomposer/core/AUXCompound.h"
#include "satcomposer/core/AUXStreamBuf.h"
#include "satcomposer/curves/IntCurSubtypes.h"

#include <cmath>
#include <numbers>

namespace ACIS {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kZeroFit = 1e-10;
constexpr double kDefaultFit = 0.001;
constexpr int kLawPrecision = 6;
constexpr double kKnotTolerance = 1e-9;

std::string number(double value)
{
    return std::string(kaDToStr(value, 'f', kLawPrecision));
}

std::string vec(const KaGeVector3d& v)
{
    return "VEC(" + number(v.x) + "," + number(v.y) + "," + number(v.z) + ")";
}

} // namespace

KaAnsiString Law_int_cur::GetName(long version) const
{
    return intCurName(version, "lawintcur", "law_int_cur");
}

AUXStreamIn& Law_int_cur::Import(AUXStreamIn& in)
{
    Int_cur::Import(in);
    Clear();
    // Below version 500 the record holds the range, and equal bounds are widened to one period.
    // Later records leave it out, so it comes from the approximation range and Int_cur::Import has
    // to run first.
    if (in.version() < kRangeBefore) {
        in >> start_ >> end_;
        if (start_ == end_)
            end_ = start_ + GetPeriod();
    } else {
        start_ = approximationRange().lowerBound();
        end_ = approximationRange().upperBound();
    }
    law_.Import(in);
    in >> count_;
    // Stops a count that the remaining bytes cannot hold before any sub-law is made. Testing for a
    // positive count first keeps a negative one from turning huge in the unsigned cast.
    if (count_ > 0 && static_cast<std::uint64_t>(count_) > in.bytes().bytesLeft())
        throwError(eInvalidData);
    for (std::int64_t i = 0; i < count_; ++i)
        subLaws_.push_back(LawDef::CreateFromStream(GetFile(), in));
    return in;
}

AUXStreamOut& Law_int_cur::Export(AUXStreamOut& out) const
{
    Int_cur::Export(out);
    if (out.version() < kRangeBefore)
        out << start_ << end_;
    law_.Export(out);
    out << (subLaws_.empty() ? count_ : static_cast<std::int64_t>(subLaws_.size()));
    for (const auto& law : subLaws_)
        law->Export(out);
    return out;
}

Law_int_cur* Law_int_cur::createFromHelix(File* file, const Helix_int_cur& helix)
{
    const KaGeVector3d X = helix.vectorX(), Y = helix.vectorY(), Z = helix.vectorZ();
    // The law's variable is an angle while Z is the rise per turn, so Z is divided by 2 pi: at
    // angle 2 pi the term gives back the whole of Z.
    const KaGeVector3d Zp = Z / kTwoPi;
    const KaGePoint3d O = helix.getOrigin();
    const AUXInterval& range = helix.getHelixInterval();
    auto law = std::make_unique<Law_int_cur>(file);
    law->start_ = range.lowerBound();
    law->end_ = range.upperBound();
    // Only streams below version 500 get start_ and end_ from Export; later ones must recover the
    // range from the approximation.
    law->setApproximationRange(range);
    // Inside the quoted pieces X is the law's variable, the angle; outside them X is the helix's
    // vector, written out as numbers.
    const std::string text = "(" + vec(X) + "*COS(X)+" + vec(Y) + "*SIN(X))*(1+X*" +
                             number(helix.diameter()) + ")+X*" + vec(Zp) + "+" + vec(O.asVector());
    law->law_.CreateLawFromString(text.c_str());
    // A tolerance of 0 becomes 0.001, while 0.02 is kept.
    double fit = helix.fitTolerance();
    if (std::fabs(fit) <= kZeroFit)
        fit = kDefaultFit;
    // A law curve without its spline would read back as a curve without geometry.
    const BS3_Curve* spline = helix.GetCurve();
    if (!spline)
        throwError(eNotImplemented);
    law->setApproxLevel2Full(spline, fit);
    // Written at level "full", so that the curve reads back with its spline.
    law->setLevel(kFull);
    return law.release();
}

KaAnsiString Helix_int_cur::GetName(long version) const
{
    // These limits must match the branches in Export, or a record's name and fields disagree:
    // 20799 gives "lawintcur", 20800 "helixintcur".
    if (version < kExactBefore)
        return "exactcur";
    if (version < kLawBefore)
        return "lawintcur";
    return version < kLongFormFrom ? "helixintcur" : "helix_int_cur";
}

void Helix_int_cur::clear()
{
    clearGeometry();
    origin_ = KaGePoint3d::kOrigin;
    x_ = KaGeVector3d::kXAxis;
    y_ = KaGeVector3d::kYAxis;
    z_ = axis_ = KaGeVector3d::kZAxis;
    diameter_ = 0.0;
}

AUXStreamIn& Helix_int_cur::Import(AUXStreamIn& in)
{
    clear();
    ImportVer(in, kDefaultVersion);
    in >> range_ >> origin_ >> x_ >> y_ >> z_ >> diameter_;
    if (in.version() >= kLongFormFrom) {
        in >> axis_;
        importSurfacesAndPCurves(in);
    } else {
        setNullSurfaces();
        axis_ = z_.normal();
    }
    // Comes last because the sampling needs every field read above.
    buildSpline();
    return in;
}

void Helix_int_cur::buildSpline()
{
    auto* spline = new BS3_Curve;
    SetBS3_Curve(spline, true);
    const double lo = range_.lowerBound(), hi = range_.upperBound(), R = hi - lo;
    const KaGePoint3d P = origin_ + x_;
    KaGeVector3d D = P - origin_;
    // A NaN length also fails the `r > 0` test below.
    const double r = D.length();
    // A helix without radius, or over no finite range, gets no samples: its spline stays empty.
    if (!(r > 0) || !std::isfinite(R) || !std::isfinite(lo))
        return;
    const double turns = R / kTwoPi;
    // One turn gives 20 samples; a quarter turn asks for 5 and gets 10. The minimum also keeps the
    // divisors n - 1 and n - 3 above zero.
    const double wanted = turns * kSamplesPerTurn;
    // Bounded before the cast: a range that runs backwards would otherwise give a count no int holds.
    const int n = wanted > kMaxSamples   ? kMaxSamples
                  : wanted < kMinSamples ? kMinSamples
                                         : static_cast<int>(wanted);
    D /= r;
    // When z, x and y form a left-handed frame the angle is negated, so that the curve still turns
    // from x towards y.
    const bool right = z_.crossProduct(x_).isCodirectionalTo(y_);
    const double sign = right ? 1.0 : -1.0, g = diameter_ * r;
    KaArray<KaGePoint3d> points;
    for (int i = 0; i < n; ++i) {
        const double a = lo + R * i / (n - 1);
        const KaGeMatrix3d M = KaGeMatrix3d::rotation(sign * a, z_, origin_);
        // Equals a / 2 pi, the turns counted from angle 0 and not from the start of the range:
        // from pi to 3 pi it runs from 0.5 to 1.5.
        const double rise = turns * i / (n - 1) + lo / kTwoPi;
        // M * D is the unit radial direction at this angle. With r = 2 and diameter_ = 0.5, g is
        // 1, so the radius is 3 after one turn.
        points.push_back(M * P + z_ * rise + (M * D) * (a * g / kTwoPi));
    }
    KaGeKnotVector knots(kKnotTolerance);
    // Four equal knots at each end and n - 4 between them make n + 4, the count a cubic with n
    // control points needs: 14 for n = 10.
    for (int k = 0; k < 4; ++k)
        knots.append(lo);
    for (int j = 1; j <= n - 4; ++j)
        knots.append(lo + j * R / (n - 3));
    for (int k = 0; k < 4; ++k)
        knots.append(hi);
    spline->createGeCurve(3, knots, points, {}, false);
    spline->SetType("nubs");
}

void Helix_int_cur::exportOwnForm(AUXStreamOut& out) const
{
    ExportVer(out);
    out << range_ << AUXNewLine() << origin_ << AUXNewLine() << x_ << AUXNewLine() << y_ << AUXNewLine() << z_
        << AUXNewLine() << diameter_ << AUXNewLine();
    if (out.version() >= kLongFormFrom) {
        out << axis_ << AUXNewLine();
        exportSurfacesAndPCurves(out);
    }
}

AUXStreamOut& Helix_int_cur::Export(AUXStreamOut& out) const
{
    if (out.version() >= kLawBefore) {
        exportOwnForm(out);
        return out;
    }
    if (out.version() >= kExactBefore) {
        const std::unique_ptr<Law_int_cur> law(Law_int_cur::createFromHelix(nullptr, *this));
        law->Export(out);
        return out;
    }
    BS3_Curve* spline = GetCurve();
    if (!spline)
        throwError(eNotImplemented);
    Exact_int_cur exact(nullptr);
    // The spline stays the helix's: `exact` is a local that ends with this call.
    exact.SetBS3_Curve(spline, false);
    return exact.Export(out);
}

} // namespace ACIS
