/*
 * Reads and writes the record of a net surface and of the curves that span it. One templated
 * layout serves both directions, so the field order is set in a single place. Both curve lists
 * come before the corners because their sizes fix how many corners follow. The record closes with
 * the part that Spl_sur handles, and what an older version lacks is filled with defaults on
 * reading.
 */
#include "satcomposer/surfaces/Net_spl_sur.h"

#include "satcomposer/surfaces/SectionIO.h"

namespace ACIS {

using namespace section;

void NetSplineCurveU::Import(File* file, AUXStreamIn& in)
{
    in >> value_;
    NetSkinBaseCurve::Import(file, in);
}

void NetSplineCurveU::Export(File* file, AUXStreamOut& out) const
{
    out << value_ << AUXNewLine{};
    NetSkinBaseCurve::Export(file, out);
}

void NetSplineCurveV::Import(File* file, AUXStreamIn& in)
{
    NetSplineCurveU::Import(file, in);
    if (in.version() >= kSurfaceFrom && in.version() < kSurfaceUntil)
        surface_ = SurfaceDef::ReadInline(file, in);
    else
        surface_ = std::make_unique<Null_surfaceDef>(file);
}

void NetSplineCurveV::Export(File* file, AUXStreamOut& out) const
{
    NetSplineCurveU::Export(file, out);
    if (out.version() >= kSurfaceFrom && out.version() < kSurfaceUntil) {
        OutArchive ar(out);
        named(ar, file, surface_);
    }
}

Net_spl_sur::Net_spl_sur(File* file) : Spl_sur(file)
{
    // Each slot gets a law here, because law() and Import dereference the slots.
    for (auto& law : laws_)
        law = std::make_unique<LawDef>(file);
}

Net_spl_sur::~Net_spl_sur() = default;

void Net_spl_sur::oldDefaults()
{
    // Needs the curves and corners already in place, since it takes its sizes from them: three v
    // curves give six end values.
    endValues_.assign(2 * vCurves_.size(), kOldEndValue);
    netLong_ = kOldNetLong;
    vectors_.assign(corners_.size(), KaGeVector3d(0, 0, 0));
}

template <class Archive, class Self>
void Net_spl_sur::layout(Archive& ar, Self& self)
{
    File* file = self.GetFile();
    const auto curve = [&](auto& net) {
        if constexpr (Archive::kReading)
            net.Import(file, ar.stream());
        else
            net.Export(file, ar.stream());
    };
    list(ar, self.vCurves_, curve, CountLine::kOwn);
    newLine(ar);
    list(ar, self.uCurves_, curve, CountLine::kOwn);
    newLine(ar);
    const std::size_t nV = self.vCurves_.size(), nU = self.uCurves_.size();
    std::size_t cornerCount = nV * nU;
    if constexpr (Archive::kReading)
        cornerCount = checkedProduct(ar.stream(), nV, nU, 2);
    // Reading drops earlier corners; writing stops here, before the loop could index past the last
    // one.
    if constexpr (Archive::kReading)
        self.corners_.clear();
    else if (self.corners_.size() < cornerCount)
        kaThrowInvalidIndex();
    for (std::size_t i = 0; i < nU; ++i) {
        for (std::size_t j = 0; j < nV; ++j) {
            if constexpr (Archive::kReading)
                self.corners_.emplace_back();
            // Corners run through all v curves for one u curve before the next: with three v
            // curves, u curve 1 and v curve 2 meet at 1 * 3 + 2 = 5. While reading, that index is
            // the element just appended.
            auto& corner = self.corners_[i * nV + j];
            ar(corner.second, corner.first);
        }
        newLine(ar);
    }
    if (ar.version() < kCornerDataFrom) {
        if constexpr (Archive::kReading)
            self.oldDefaults();
    } else {
        // Reading derives both lengths from the net: two end values per v curve and one vector per
        // corner.
        fixed(ar, self.endValues_, Archive::kReading ? 2 * nV : self.endValues_.size(),
              [&](auto& value) { ar(value); });
        ar(self.netLong_);
        fixed(ar, self.vectors_, Archive::kReading ? cornerCount : self.vectors_.size(),
              [&](auto& vector) { ar(vector); });
    }
    if (ar.version() >= kLawsFrom) {
        newLine(ar);
        for (auto& each : self.laws_)
            lawRecord(ar, file, each);
    }
}

AUXStreamIn& Net_spl_sur::Import(AUXStreamIn& in)
{
    InArchive ar(in);
    layout(ar, *this);
    // Without this, a second read into the same object would keep the laws of the first.
    if (in.version() < kLawsFrom)
        for (auto& each : laws_)
            each->CreateNullLaw();
    return Spl_sur::Import(in);
}

AUXStreamOut& Net_spl_sur::Export(AUXStreamOut& out) const
{
    OutArchive ar(out);
    layout(ar, *this);
    return Spl_sur::Export(out);
}

KaAnsiString Net_spl_sur::GetName(long version) const
{
    return version < kLongNameFrom ? "netsur" : "net_spl_sur";
}

} // namespace ACIS
