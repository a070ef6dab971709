/*
 * Reads and writes a skinned surface and its curves through one layout template per class, run
 * with either archive, so the order of the fields is set once for both directions. The stream's
 * version decides which fields are present. The surface's own fields come first, and the common
 * `Spl_sur` block follows them.
 */
#include "satcomposer/surfaces/Skin_spl_sur.h"

#include "satcomposer/surfaces/SectionIO.h"

namespace ACIS {

using namespace section;

void SkinSurCurve::clear()
{
    valueA_ = valueB_ = valueD_ = 0.0;
    for (double& value : valuesC_)
        value = 0.0;
}

template <class Archive, class Self>
void SkinSurCurve::layout(Archive& ar, File* file, Self& self)
{
    ar(self.valueB_, self.valuesC_[0], self.valuesC_[1], self.valuesC_[2], self.valueA_);
    if constexpr (Archive::kReading)
        self.NetSkinBaseCurve::Import(file, ar.stream());
    else
        self.NetSkinBaseCurve::Export(file, ar.stream());
    ar(self.direction_);
    // Only versions below 21200 carry the surface, so its place in the order matters for those
    // alone.
    if (ar.version() < kOwnSurfaceUntil)
        named(ar, file, self.surface_);
    ar(self.valueD_);
    if (ar.version() >= kLawFrom)
        lawRecord(ar, file, self.law_);
    if (ar.version() >= kPCurveFrom) {
        named(ar, file, self.pcurve_);
        newLine(ar);
    }
}

void SkinSurCurve::Import(File* file, AUXStreamIn& in)
{
    InArchive ar(in);
    layout(ar, file, *this);
    // Definitions the version did not carry get placeholders, because the writers throw on a null
    // pointer. A curve read at version 21200 can thus still be exported at 700, which does store a
    // surface.
    if (!surface_)
        surface_ = std::make_unique<Null_surfaceDef>(file);
    if (!law_)
        law_ = std::make_unique<LawDef>(file);
    if (!pcurve_)
        pcurve_ = std::make_unique<Null_pcurveDef>(file);
}

void SkinSurCurve::Export(File* file, AUXStreamOut& out) const
{
    OutArchive ar(out);
    layout(ar, file, *this);
}

Skin_spl_sur::~Skin_spl_sur() = default;

void Skin_spl_sur::Clear()
{
    curves_.clear();
    further_.clear();
}

template <class Archive, class Self>
void Skin_spl_sur::layout(Archive& ar, Self& self)
{
    File* file = self.GetFile();
    if (ar.version() >= kOptionsFrom)
        ar(self.twoPlusOne_, self.arcLength_, self.perpendicular_);
    list(
        ar, self.curves_,
        [&](auto& curve) {
            if constexpr (Archive::kReading)
                curve.Import(file, ar.stream());
            else
                curve.Export(file, ar.stream());
        },
        CountLine::kOwn);
    // Below version 400 not even a count is stored, so exporting to such a version leaves the
    // further curves out.
    if (ar.version() < kFurtherCurvesFrom)
        return;
    list(
        ar, self.further_,
        [&](auto& curve) {
            named(ar, file, curve);
            newLine(ar);
        },
        CountLine::kOwn);
}

AUXStreamIn& Skin_spl_sur::Import(AUXStreamIn& in)
{
    Clear();
    InArchive ar(in);
    layout(ar, *this);
    // The common block must be read last, where `Export` puts it.
    return Spl_sur::Import(in);
}

AUXStreamOut& Skin_spl_sur::Export(AUXStreamOut& out) const
{
    OutArchive ar(out);
    layout(ar, *this);
    return Spl_sur::Export(out);
}

KaAnsiString Skin_spl_sur::GetName(long version) const
{
    return version < kLongNameFrom ? "skinsur" : "skin_spl_sur";
}

} // namespace ACIS
