/*
 * Reads, writes and projects onto the supports of a blend. ReadInline picks the class from the
 * name token through the row table, and the object then reads its data through the layout that
 * Export also uses, so the two directions cannot drift apart. Projection works on the surface or
 * the curve that was read, and reports a missing definition or a caught failure as false.
 */
#include "satcomposer/surfaces/BlendSupport.h"

#include "host/geometry/KaGeNurbSurface.h"
#include "host/root/KaError.h"
#include "satcomposer/surfaces/SplineDef.h"
#include "satcomposer/surfaces/SubtypeFields.h"

namespace ACIS {

namespace {

constexpr double kProjectionTolerance = 1e-5;

// A projection that cannot be made is no answer: a failure of the host or of a definition on the way
// answers false, and the result is left as it was.
template <class Projection>
bool answered(Projection projection)
{
    try {
        return projection();
    } catch (const SCException&) {
        return false;
    } catch (const KaError&) {
        return false;
    }
}

template <class Kind>
std::unique_ptr<BlendSupport> create(File* file)
{
    return std::make_unique<Kind>(file);
}

// The short and the long name of a kind create the same class, so a reader accepts either whatever
// the version; the version matters only when GetName chooses what to write. The null row ends the
// table, so new rows go above it.
constexpr BlendSupport::Row kSupportRows[] = {
    {"blendsupsur", create<BlendSupport_sur>},
    {"blendsupcur", create<BlendSupport_cur>},
    {"blendsupzro", create<BlendSupport_zro>},
    {"blendsupcos", create<BlendSupport_cos>},
    {"blendsuppnt", create<BlendSupport_pnt>},
    {"blend_support_surface", create<BlendSupport_sur>},
    {"blend_support_curve", create<BlendSupport_cur>},
    {"blend_support_zero_curve", create<BlendSupport_zro>},
    {"blend_support_cos_curve", create<BlendSupport_cos>},
    {"blend_support_point_curve", create<BlendSupport_pnt>},
    {nullptr, nullptr},
};

} // namespace

std::span<const BlendSupport::Row> BlendSupport::FactoryMap()
{
    return kSupportRows;
}

// The field order is the record format for reading and writing alike. Up to 21199 the record ends
// after the point; from 21200 the extras follow, and two of them depend on a value just before
// them.
template <class Archive, class Self>
void BlendSupport::layout(Archive& ar, Self& self)
{
    inlineField(ar, self.GetFile(), self.surface_);
    inlineField(ar, self.GetFile(), self.curve_);
    splineField(ar, self.firstCurve2d_);
    ar(self.point_);
    if (ar.version() < kExtrasFrom)
        return;
    splineField(ar, self.secondCurve2d_);
    ar(self.hasExtraDoubles_);
    // The number is a switch and not a count: 0 goes straight on to the third curve, while 1 or 7
    // is followed by all five doubles.
    if (self.hasExtraDoubles_ != 0)
        for (auto& value : self.extraDoubles_)
            ar(value);
    splineField(ar, self.thirdCurve2d_);
    // The flag is in the record only behind a third curve that is not null, so the curve has to be
    // read before this test.
    if (!self.thirdCurve2d_.isNull())
        ar(self.trailingFlag_);
}

AUXStreamIn& BlendSupport::Import(AUXStreamIn& in)
{
    // A record older than the extras never reaches the switch or the doubles, so they are put back
    // to their defaults here instead of keeping what an earlier read left.
    surface_.reset();
    curve_.reset();
    std::fill(std::begin(extraDoubles_), std::end(extraDoubles_), 1.0);
    hasExtraDoubles_ = 0;
    InArchive archive(in);
    layout(archive, *this);
    return in;
}

AUXStreamOut& BlendSupport::Export(AUXStreamOut& out) const
{
    OutArchive archive(out);
    layout(archive, *this);
    return out;
}

std::unique_ptr<BlendSupport> BlendSupport::ReadInline(File* file, AUXStreamIn& in)
{
    return readNamed<BlendSupport, KaAnsiString>(file, in, kSupportRows, sameCase);
}

void BlendSupport::WriteInline(const BlendSupport& support, AUXStreamOut& out)
{
    writeNamed<KaAnsiString>(out, support);
}

bool BlendSupport_sur::Project(const KaGePoint3d& point, double, KaGePoint3d& result) const
{
    const SurfaceDef* definition = surface();
    if (!definition)
        return false;
    return answered([&] {
        // A spline definition is projected through its NURBS form with the tolerance above; other
        // definitions use their own Project. A spline without that form answers false.
        const auto* spline = dynamic_cast<const SplineDef*>(definition);
        if (!spline)
            return definition->Project(point, result);
        const KaGeNurbSurface* nurbs = spline->GetGeNurbs();
        return nurbs && nurbs->project(point, result, KaGeTol(kProjectionTolerance, kProjectionTolerance));
    });
}

KaAnsiString BlendSupport_sur::GetName(long version) const
{
    return version < kLongNamesFrom ? "blendsupsur" : "blend_support_surface";
}

bool BlendSupport_cur::Project(const KaGePoint3d& point, double, KaGePoint3d& result) const
{
    const CurveDef* definition = curve();
    if (!definition)
        return false;
    return answered([&] {
        // A straight line needs no NURBS form: the parameter of the point on the line, evaluated
        // again, gives the projected point.
        if (const auto* line = dynamic_cast<const StraightDef*>(definition)) {
            result = line->GetPointByParameter(line->GetParameterByPoint(point));
            return true;
        }
        // A kind without a whole NURBS form fails on the way, and answers false.
        const KaGeNurbCurve3d* nurbs = definition->GetNurbs();
        if (!nurbs)
            return false;
        // The result is assigned only once both the parameter and the point have been computed, so
        // a throw from either leaves the caller's value alone.
        result = nurbs->evalPoint(nurbs->paramOf(point, KaGeContext::gTol));
        return true;
    });
}

KaAnsiString BlendSupport_cur::GetName(long version) const
{
    return version < kLongNamesFrom ? "blendsupcur" : "blend_support_curve";
}

} // namespace ACIS
