/*
 * Reads and writes a B-spline surface block: type name, degrees, properties, knots, then control
 * points. Import empties the surface and lets readBody check degrees and counts before it
 * allocates the net and hands it to the host base class. Export follows the same order and folds
 * the full knot vectors back into values with counts. The form and singularity values live beside
 * the host surface, as do the points of a rational net as read, which are written again while they
 * still match the host's. A separate summary type carries just two knot lists.
 */
#include "satcomposer/surfaces/BS3_Surface.h"

#include "host/geometry/KaGeSurfaceCurve2dTo3d.h"
#include "satcomposer/core/AUXStreamBuf.h"
#include "satcomposer/core/SCError.h"
#include "satcomposer/curves/BSCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ACIS {

namespace {

constexpr const char* kNullType = "nullbs";
constexpr const char* kRationalType = "nurbs";
constexpr const char* kPolynomialType = "nubs";
constexpr const char* kRationalU = "u";
constexpr const char* kRationalV = "v";
constexpr const char* kRationalBoth = "both";
constexpr int kRationalFlag = 0x8;
constexpr int kSingularityShift = 4;
constexpr int kEntriesPerLine = 5;
constexpr double kSummaryTolerance = 1e-12;
// Host property bits of the closure forms open, closed, periodic (closed and periodic), unknown.
constexpr int kFormFlags[] = {0x1, 0x2, 0x6, 0x0};

int formFlags(const Enum::Bs_Form& form)
{
    // A negative value turns into a huge index, so the one upper bound below refuses it as well.
    const auto index = static_cast<std::size_t>(form.value());
    return index < std::size(kFormFlags) ? kFormFlags[index] : 0;
}

// Host property bits of the singularities none, low, high and both; a damaged value sets none.
int singularityFlag(const Enum::Bs_Sing& sing)
{
    constexpr int kSingularities = 4;
    const auto value = sing.value();
    // Each value has its own bit above the form and rational bits: 0 gives 0x10, 1 gives 0x20, 2
    // gives 0x40 and 3 gives 0x80.
    return value >= 0 && value < kSingularities ? 1 << (value + kSingularityShift) : 0;
}

// Joins three groups of bits that do not overlap. A closed, rational direction with singularity
// value 0 gives 0x2 | 0x8 | 0x10 = 0x1A.
int directionFlags(const Enum::Bs_Form& form, const Enum::Bs_Sing& sing, bool rational)
{
    return formFlags(form) | (rational ? kRationalFlag : 0) | singularityFlag(sing);
}

// The host keeps a rational net weighted, which moves a value by a few units in its last places.
constexpr double kRoundingSlack = 8 * std::numeric_limits<double>::epsilon();

bool withinRounding(double a, double b)
{
    // The slack is absolute up to magnitude 1 and relative above it: about 1.8e-15 near zero and
    // 1.8e-12 at 1000. A NaN on either side compares false.
    return std::abs(a - b) <= kRoundingSlack * std::max({1.0, std::abs(a), std::abs(b)});
}

double knotAt(const KaGeKnotVector& knots, long i)
{
    // The range is tested on the long, before the cast, so an index too large for int cannot be
    // cut down to a valid one.
    return i >= 0 && i < knots.length() ? knots[static_cast<int>(i)] : 0.0;
}

double listAt(const KaArray<double>& list, long i)
{
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)] : 0.0;
}

std::uint64_t bytesLeft(AUXStreamIn& in)
{
    return in.bytes().bytesLeft();
}

} // namespace

// Leaves readPoints_ empty, so Export writes the points of the given host surface and not those
// `stored` was read with.
BS3_Surface::BS3_Surface(const KaGeNurbSurface& surface, const BS3_Surface& stored) : KaGeNurbSurface(surface)
{
    uForm_ = stored.uForm_;
    vForm_ = stored.vForm_;
    uSing_ = stored.uSing_;
    vSing_ = stored.vSing_;
}

// Unlike the constructor above, this also takes the points as read, so a copy of an unchanged
// rational surface is written with the same values as its source.
void BS3_Surface::copyFrom(const BS3_Surface& other)
{
    static_cast<KaGeNurbSurface&>(*this) = other;
    uForm_ = other.uForm_;
    vForm_ = other.vForm_;
    uSing_ = other.uSing_;
    vSing_ = other.vSing_;
    readPoints_ = other.readPoints_;
}

void BS3_Surface::Clear()
{
    static_cast<KaGeNurbSurface&>(*this) = KaGeNurbSurface();
    uForm_.SetValue(0);
    vForm_.SetValue(0);
    uSing_.SetValue(0);
    vSing_.SetValue(0);
}

const char* BS3_Surface::GetType() const
{
    // Callers get one of the three constants themselves, and Export relies on that when it
    // compares pointers.
    if (numControlPointsInU() == 0 || numControlPointsInV() == 0)
        return kNullType;
    return isRational() ? kRationalType : kPolynomialType;
}

double BS3_Surface::GetUKnot(long i) const
{
    return knotAt(uKnots(), i);
}

double BS3_Surface::GetVKnot(long i) const
{
    return knotAt(vKnots(), i);
}

AUXStreamIn& BS3_Surface::Import(AUXStreamIn& in)
{
    Clear();
    AUXEntityName type;
    in >> type;
    if (Ka_stricmpA(type.text, kNullType) == 0)
        return in;
    // readBody fills the form and singularity members before its later checks, so a failure there
    // has to empty them again before the exception goes on.
    try {
        readBody(in, Ka_stricmpA(type.text, kRationalType) == 0);
    } catch (...) {
        Clear();
        throw;
    }
    return in;
}

void BS3_Surface::readBody(AUXStreamIn& in, bool rational)
{
    std::int64_t degreeU = 0, degreeV = 0;
    in >> degreeU >> degreeV;
    // Comes before any use of the degrees: with both in 1 to 25, the sums with degree + 1 and the
    // casts to int below cannot overflow.
    if (degreeU < 1 || degreeU > kMaxDegree || degreeV < 1 || degreeV > kMaxDegree)
        throwError(eInvalidData);
    Properties properties;
    ReadSplineProperties(in, rational, properties);
    std::int64_t entriesU = 0, entriesV = 0;
    in >> entriesU >> entriesV;
    KaGeKnotVector knotsU(kKnotTolerance), knotsV(kKnotTolerance);
    ReadKnots(in, degreeU, knotsU, entriesU);
    ReadKnots(in, degreeV, knotsV, entriesV);
    // A full knot vector has points + degree + 1 entries, so 8 knots at degree 3 mean 4 points.
    const std::int64_t numU = knotsU.length() - degreeU - 1;
    const std::int64_t numV = knotsV.length() - degreeV - 1;
    // A direction needs at least degree + 1 points. The test also makes numV positive, which the
    // division below needs.
    if (numU <= degreeU || numV <= degreeV)
        throwError(eInvalidData);
    // Every coordinate takes at least one byte.
    if (static_cast<std::uint64_t>(numU) > bytesLeft(in) / static_cast<std::uint64_t>(numV))
        throwError(eInvalidData);
    // The product cannot overflow: the test above, written as a division, has bounded it by the
    // bytes left.
    KaArray<KaGePoint3d> points(static_cast<std::size_t>(numU * numV));
    KaArray<double> weights(rational ? points.size() : 0);
    for (std::int64_t j = 0; j < numV; ++j) {
        for (std::int64_t i = 0; i < numU; ++i) {
            // The stream runs through u fastest, the host array through v fastest. With numV = 4,
            // the point i = 2, j = 1 is the seventh or a later one in the stream but goes to index
            // 2 * 4 + 1 = 9.
            const auto at = static_cast<std::size_t>(i * numV + j);
            in >> points[at].x >> points[at].y >> points[at].z;
            if (rational)
                in >> weights[at];
        }
    }
    set(static_cast<int>(degreeU), static_cast<int>(degreeV), properties.flagsU, properties.flagsV,
        static_cast<int>(numU), static_cast<int>(numV), points, weights, knotsU, knotsV, KaGeContext::gTol);
    // Done last, since set still needs the points and the list should match a net the host has
    // taken. A polynomial net leaves the list empty.
    readPoints_ = rational ? std::move(points) : KaArray<KaGePoint3d>();
}

KaGePoint3d BS3_Surface::pointToWrite(int i, int j) const
{
    const KaGePoint3d point = controlPointAt(i, j);
    // The same index as in readBody, because readPoints_ keeps that order.
    const auto at = static_cast<std::size_t>(i) * static_cast<std::size_t>(numControlPointsInV()) +
                    static_cast<std::size_t>(j);
    // The sizes differ when no points were kept or the net has since changed its size; the host's
    // point is then the one to write.
    if (readPoints_.size() !=
        static_cast<std::size_t>(numControlPointsInU()) * static_cast<std::size_t>(numControlPointsInV()))
        return point;
    const KaGePoint3d& read = readPoints_[at];
    // One coordinate beyond rounding means the point was changed, and the host's point is taken
    // whole, not mixed with the one read. A coordinate read as 0.1 that comes back as
    // 0.10000000000000002 is written as 0.1 again.
    for (int k = 0; k < 3; ++k)
        if (!withinRounding(point[k], read[k]))
            return point;
    return read;
}

void BS3_Surface::ReadSplineProperties(AUXStreamIn& in, bool rational, Properties& properties)
{
    if (rational) {
        AUXEntityName which;
        in >> which;
        // Each direction is rational unless the word names just the other one: "u" sets U alone,
        // "v" sets V alone, and "both" passes both tests.
        properties.rationalU = Ka_stricmpA(which.text, kRationalV) != 0;
        properties.rationalV = Ka_stricmpA(which.text, kRationalU) != 0;
    }
    if (in.version() >= kEnumerationsFrom) {
        in >> uForm_ >> vForm_ >> uSing_ >> vSing_;
    } else {
        // Below version 200 the four values are words. The base pointers let one loop set both
        // enumeration types, in the order WriteSplineProperties writes them.
        for (Enum::Base* value : {static_cast<Enum::Base*>(&uForm_), static_cast<Enum::Base*>(&vForm_),
                                  static_cast<Enum::Base*>(&uSing_), static_cast<Enum::Base*>(&vSing_)}) {
            AUXEntityName word;
            in >> word;
            value->SetValue(std::string_view(word.text));
        }
    }
    // Built only now, as the flags depend on the form and singularity members just read.
    properties.flagsU = directionFlags(uForm_, uSing_, properties.rationalU);
    properties.flagsV = directionFlags(vForm_, vSing_, properties.rationalV);
}

void BS3_Surface::ReadKnots(AUXStreamIn& in, std::int64_t degree, KaGeKnotVector& knots, std::int64_t entries)
{
    // Each entry is a knot and a multiplicity, and each of those at least one byte.
    if (entries < 0 || static_cast<std::uint64_t>(entries) > bytesLeft(in) / 2)
        throwError(eInvalidData);
    std::vector<double> values;
    for (std::int64_t e = 0; e < entries; ++e) {
        double knot = 0;
        std::int64_t multiplicity = 0;
        in >> knot >> multiplicity;
        // Tested before the ends regain their knot, so that the greatest long cannot overflow.
        if (multiplicity > degree + 1)
            throwError(eInvalidData);
        // The stream holds one less than the full multiplicity at the two ends. At degree 3 the
        // entries (0, 3) and (1, 3) become four zeros and four ones. A single entry is both ends
        // but gains only one.
        if (e == 0 || e + 1 == entries)
            ++multiplicity;
        // Repeats the upper test because an end stored as degree + 1 has now passed it. An end
        // stored as 0 has become 1 and is accepted, while an inner 0 is not.
        if (multiplicity < 1 || multiplicity > degree + 1 || (!values.empty() && knot < values.back()))
            throwError(eInvalidData);
        // One entry adds at most degree + 1 values, 26 at the highest degree, so the growth is
        // bounded by the entry count checked above.
        values.insert(values.end(), static_cast<std::size_t>(multiplicity), knot);
    }
    knots = KaGeKnotVector(static_cast<int>(values.size()), values.data(), kKnotTolerance);
}

AUXStreamOut& BS3_Surface::Export(AUXStreamOut& out) const
{
    if (out.version() < kWrittenFrom)
        throwError(eNotSupported);
    const char* type = GetType();
    out << AUXEntityName{type};
    // Compares addresses, not text, which works because GetType returns this very constant.
    if (type == kNullType)
        return out;
    out << std::int64_t{degreeInU()} << std::int64_t{degreeInV()};
    WriteSplineProperties(out);
    KaArray<double> valuesU, valuesV;
    KaArray<int> countsU, countsV;
    // Both counts stand before either knot list, so the lists are folded here for their sizes and
    // once more in WriteKnots for their contents.
    getKnotsUsingSCRules(uKnots(), degreeInU(), valuesU, countsU);
    getKnotsUsingSCRules(vKnots(), degreeInV(), valuesV, countsV);
    out << static_cast<std::int64_t>(valuesU.size()) << static_cast<std::int64_t>(valuesV.size())
        << AUXNewLine{};
    WriteKnots(out, uKnots(), degreeInU());
    WriteKnots(out, vKnots(), degreeInV());
    const bool rational = isRational();
    // V outside and u inside, the order in which readBody takes the points back.
    for (int j = 0; j < numControlPointsInV(); ++j) {
        for (int i = 0; i < numControlPointsInU(); ++i) {
            const KaGePoint3d point = pointToWrite(i, j);
            out << point.x << point.y << point.z;
            if (rational)
                out << weightAt(i, j);
            out << AUXNewLine{};
        }
    }
    return out;
}

void BS3_Surface::WriteSplineProperties(AUXStreamOut& out) const
{
    if (isRational()) {
        int degreeU = 0, degreeV = 0, propsU = 0, propsV = 0, numU = 0, numV = 0;
        KaArray<KaGePoint3d> points;
        KaArray<double> weights;
        KaGeKnotVector knotsU, knotsV;
        // The property bits tell which direction is rational, while isRational speaks for the
        // whole surface.
        getDefinition(degreeU, degreeV, propsU, propsV, numU, numV, points, weights, knotsU, knotsV);
        const bool u = (propsU & kRationalFlag) != 0;
        const bool v = (propsV & kRationalFlag) != 0;
        // The surface is known to be rational here, so equal flags, even two unset ones, are
        // written as "both".
        out << AUXEntityName{u == v ? kRationalBoth : (u ? kRationalU : kRationalV)};
    }
    if (out.version() >= kEnumerationsFrom) {
        out << uForm_ << vForm_ << uSing_ << vSing_;
        return;
    }
    for (const Enum::Base* value :
         {static_cast<const Enum::Base*>(&uForm_), static_cast<const Enum::Base*>(&vForm_),
          static_cast<const Enum::Base*>(&uSing_), static_cast<const Enum::Base*>(&vSing_)}) {
        // A value without a name has no form here that a reader takes back.
        const char* name = value->Value();
        if (!name)
            throwError(eInvalidData);
        out << AUXEntityName{name};
    }
}

void BS3_Surface::WriteKnots(AUXStreamOut& out, const KaGeKnotVector& knots, int degree)
{
    KaArray<double> values;
    KaArray<int> counts;
    // Yields the distinct values and their counts in the form ReadKnots expands again, so the
    // degree must be that of the same direction.
    getKnotsUsingSCRules(knots, degree, values, counts);
    for (std::size_t e = 0; e < values.size(); ++e) {
        out << values[e] << std::int64_t{counts[e]};
        // Breaks the line after five pairs and after the last one: seven pairs fill lines of five
        // and two, and five pairs give one break, not two.
        if ((e + 1) % kEntriesPerLine == 0 || e + 1 == values.size())
            out << AUXNewLine{};
    }
}

void BS3_Surface::scaleKnots(bool inU, double lo, double hi)
{
    int degreeU = 0, degreeV = 0, propsU = 0, propsV = 0, numU = 0, numV = 0;
    KaArray<KaGePoint3d> points;
    KaArray<double> weights;
    KaGeKnotVector knotsU(kKnotTolerance), knotsV(kKnotTolerance);
    // The whole definition is taken out and set again with one knot vector changed. Points and
    // weights stay the same, so readPoints_ remains valid for writing.
    getDefinition(degreeU, degreeV, propsU, propsV, numU, numV, points, weights, knotsU, knotsV);
    (inU ? knotsU : knotsV).setRange(lo, hi);
    set(degreeU, degreeV, propsU, propsV, numU, numV, points, weights, knotsU, knotsV, KaGeContext::gTol);
}

bool BS3_Surface::OffsetCtlPoints(double d)
{
    if (!KaGeNurbsUtils::srfOffsetCtlPoints(*this, d))
        return false;
    // Without this an offset within the rounding slack, such as 1e-15 on a coordinate near 1,
    // would be written as the old point.
    readPoints_.clear();
    return true;
}

AUXStreamIn& Summary_BS3_Surface::Import(AUXStreamIn& in)
{
    for (KaArray<double>* list : {&u_, &v_}) {
        std::int64_t count = 0;
        in >> count;
        // An entry takes at least one byte, so a damaged count is refused before resize allocates
        // eight bytes for each.
        if (count < 0 || static_cast<std::uint64_t>(count) > bytesLeft(in))
            throwError(eInvalidData);
        list->clear();
        list->resize(static_cast<std::size_t>(count));
        for (std::size_t i = 0; i < list->size(); ++i)
            in >> (*list)[i];
    }
    return in;
}

AUXStreamOut& Summary_BS3_Surface::Export(AUXStreamOut& out) const
{
    for (const KaArray<double>* list : {&u_, &v_}) {
        out << static_cast<std::int64_t>(list->size());
        for (std::size_t i = 0; i < list->size(); ++i)
            out << (*list)[i];
    }
    return out;
}

void Summary_BS3_Surface::SetKnots(const KaArray<double>& u, const KaArray<double>& v)
{
    u_ = u;
    v_ = v;
}

double Summary_BS3_Surface::GetUKnot(long i) const
{
    return listAt(u_, i);
}

double Summary_BS3_Surface::GetVKnot(long i) const
{
    return listAt(v_, i);
}

AUXInterval Summary_BS3_Surface::GetKnotsInterval(bool u) const
{
    // Takes the first and last entries, not the least and greatest, so the list has to be
    // ascending: 0, 0, 1, 2, 2 gives [0, 2]. Nothing here or in Import checks that order.
    const KaArray<double>& list = u ? u_ : v_;
    if (list.empty())
        return AUXInterval(kSummaryTolerance);
    AUXInterval range(kSummaryTolerance);
    range.set(list[0], list[list.size() - 1]);
    return range;
}

} // namespace ACIS
