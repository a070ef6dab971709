/*
 * Reads and writes the boundary pieces of a vertex blend, each as a name and its data. ReadInline
 * finds the kind by name in a table of creators; Import then moves the shared values and calls the
 * kind's virtual half. Field order is described once per class in a `layout` template that serves
 * both directions, with the version deciding which fields are present.
 */
#include "satcomposer/surfaces/BdyGeom.h"

#include "satcomposer/surfaces/SubtypeFields.h"

namespace ACIS {

namespace {

constexpr std::int32_t kTorus = 1;
constexpr std::int32_t kPipe = 2;
constexpr std::int32_t kGivenTwist = 3;

// Gives the kinds' constructors one common signature, so that a table row can hold a plain
// function pointer.
template <class Kind>
std::unique_ptr<BdyGeom> create(File* file)
{
    return std::make_unique<Kind>(file);
}

// Each kind stands under two names because GetName gives the digit below version 200 and the word
// from there on.
constexpr BdyGeom::Row kBoundaryRows[] = {
    {"2", create<BdyGeom_Circle>},    {"circle", create<BdyGeom_Circle>}, {"1", create<BdyGeom_Plane>},
    {"plane", create<BdyGeom_Plane>}, {"0", create<BdyGeom_PCurve>},      {"pcurve", create<BdyGeom_PCurve>},
    {"3", create<BdyGeom_DegPoint>},  {"deg", create<BdyGeom_DegPoint>},  {nullptr, nullptr},
};

} // namespace

// Both bodies call the same template, so a field added to a layout is read and written at the same
// place.
#define ACIS_BDYGEOM_KIND_IO(Kind)                                                                           \
    void Kind::importKind(InArchive& ar)                                                                     \
    {                                                                                                        \
        layout(ar, *this);                                                                                   \
    }                                                                                                        \
    void Kind::exportKind(OutArchive& ar) const                                                              \
    {                                                                                                        \
        layout(ar, *this);                                                                                   \
    }

std::span<const BdyGeom::Row> BdyGeom::FactoryMap()
{
    return kBoundaryRows;
}

// Self is deduced const when writing and non-const when reading, which lets one body serve both.
template <class Archive, class Self>
void BdyGeom::layout(Archive& ar, Self& self)
{
    // An equality, not a threshold: version 105 alone lacks these four values, while 104 and 106
    // have them.
    if (ar.version() != kNoBaseFlagsAt)
        ar(self.cross_, self.direction_, self.smoothFirst_, self.smoothSecond_);
    ar(self.baseValue_);
}

AUXStreamIn& BdyGeom::Import(AUXStreamIn& in)
{
    InArchive archive(in);
    // Means the base's own layout, not the kind's; its values have to precede those of importKind,
    // as in Export.
    layout(archive, *this);
    importKind(archive);
    return in;
}

AUXStreamOut& BdyGeom::Export(AUXStreamOut& out) const
{
    OutArchive archive(out);
    layout(archive, *this);
    exportKind(archive);
    return out;
}

std::unique_ptr<BdyGeom> BdyGeom::ReadInline(File* file, AUXStreamIn& in)
{
    return readNamed<BdyGeom, AUXEntityName>(file, in, kBoundaryRows, sameIgnoringCase);
}

void BdyGeom::WriteInline(const BdyGeom& boundary, AUXStreamOut& out)
{
    writeNamed<AUXEntityName>(out, boundary);
}

template <class Archive, class Self>
void BdyGeom_Plane::layout(Archive& ar, Self& self)
{
    ar(self.vector_, self.values_[0], self.values_[1]);
    inlineField(ar, self.GetFile(), self.curve_);
}

template <class Archive, class Self>
void BdyGeom_PCurve::layout(Archive& ar, Self& self)
{
    inlineField(ar, self.GetFile(), self.surface_);
    splineField(ar, self.curve2d_);
    ar(self.reversed_, self.value_);
}

template <class Archive, class Self>
void BdyGeom_Circle::layout(Archive& ar, Self& self)
{
    inlineField(ar, self.GetFile(), self.curve_);
    // Version 106 has a form of its own, without `reversed_`, so nothing further may follow it.
    if (ar.version() == kLegacyVersion) {
        legacyLayout(ar, self);
        return;
    }
    if (ar.version() < kSfTypeFrom) {
        ar(self.legacyLong_);
        // Older data has no type, so a reused object must not keep an earlier one. The constexpr
        // test is needed because self is const when writing.
        if constexpr (Archive::kReading)
            self.sfType_.SetValue(0);
    } else {
        sfTypeLayout(ar, self);
    }
    ar(self.values_[0], self.values_[1], self.reversed_);
}

template <class Archive, class Self>
void BdyGeom_Circle::legacyLayout(Archive& ar, Self& self)
{
    ar(self.legacyPointFlag_);
    // When reading, the flag has just arrived from the stream, so it must stay ahead of this test.
    // With 0 there is no point in the data.
    if (self.legacyPointFlag_ != 0)
        ar(self.point_);
    ar(self.values_[0], self.values_[1], self.legacyTailLong_);
}

template <class Archive, class Self>
void BdyGeom_Circle::sfTypeLayout(Archive& ar, Self& self)
{
    ar(self.sfType_);
    // Switches on the value just moved, so the type must come first. Value 2 brings a spline, a
    // sense and a number, 3 two vectors, 1 a point; 0 and the rest add nothing.
    switch (self.sfType_.value()) {
    case kPipe:
        splineField(ar, self.pipeCurve2d_);
        ar(self.pipeReversed_, self.pipeValue_);
        break;
    case kGivenTwist: ar(self.twistVectors_[0], self.twistVectors_[1]); break;
    case kTorus: ar(self.point_); break;
    default: break;
    }
}

// Expanded in this source because three of the four layouts are defined only here, and their
// instantiation needs the definitions.
ACIS_BDYGEOM_KIND_IO(BdyGeom_Plane)
ACIS_BDYGEOM_KIND_IO(BdyGeom_DegPoint)
ACIS_BDYGEOM_KIND_IO(BdyGeom_PCurve)
ACIS_BDYGEOM_KIND_IO(BdyGeom_Circle)

} // namespace ACIS
