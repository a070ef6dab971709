/*
 * Reads, edits and writes the attached image element, whose names and placement stand in a
 * top-level record while its colours stand in a nested component of the same class. Reading takes
 * the display header, then the fields in stored order, then what is left of the body, and leaves
 * the component list empty to be filled afterwards. Writing follows the same order and fills in
 * the word count last. Bytes and counts kept by the read let the write give unchanged values back
 * in their stored form.
 */
#include "isffbridge/isff/RasterReference.h"

#include "isffbridge/isff/CIsffOutStream.h"
#include "isffbridge/isff/CIsffStream.h"
#include "isffbridge/isff/Library.h"
#include "isffbridge/isff/Values.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

constexpr std::size_t kFileNameField = 66;
constexpr std::size_t kLogicalNameField = 24;
constexpr std::size_t kDescriptionField = 42;
/// A new reference's linkage area: zero bytes, which read as database linkages of four zero words.
constexpr std::size_t kNewLinkageBytes = 144;
constexpr std::size_t kDatabaseLinkageBytes = 8;
/// Each of the D-float and the two gammas after the flags.
constexpr std::uint64_t kTrailingFieldBytes = 8;
enum ComponentKind : std::uint8_t { kColours = 1, kTransparency = 2, kTransparencyAlso = 3 };

/// A zero-terminated text in a field of `width` bytes; a longer text takes its length and the zero.
void readField(CIsffStream& stream, KaString& text, std::size_t width)
{
    const std::uint64_t start = stream.position();
    stream >> text;
    // Measured on the stream, so the zero counts too: a name of 10 characters uses 11 of 66 bytes
    // and leaves a gap of 55.
    const std::uint64_t used = stream.position() - start;
    if (used < width)
        stream.gap(width - used);
}

// Pads with zeros and never cuts: 10 characters and their zero in 66 bytes get 55 more zeros,
// while 65 characters or more get none. The test comes before the subtraction, which would
// otherwise wrap.
void writeField(CIsffOutStream& stream, const KaString& text, std::size_t width)
{
    stream << text;
    if (text.size() + 1 < width)
        stream.zeros(width - text.size() - 1);
}

double readIeee(CIsffStream& stream)
{
    const std::uint64_t bits = stream.le32() | std::uint64_t(stream.le32()) << 32;
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void writeIeee(CIsffOutStream& stream, double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    stream << bits;
}

} // namespace

CIsffRasterReference::CIsffRasterReference(const CRecHeader& header) : CDispHeader(header)
{
    if (!isComponent()) {
        // The complex bit makes the new record a component, so its own constructor skips this
        // branch and the recursion ends after one step.
        auto component = std::make_unique<CIsffRasterReference>(
            CRecHeader(static_cast<std::uint16_t>(header.headerWord() | kComplexBit)));
        components_.append(std::move(component));
    }
}

std::unique_ptr<CIsffRasterReference> CIsffRasterReference::created(unsigned short level)
{
    auto record = std::make_unique<CIsffRasterReference>(CRecHeader(KaDgElement::kRasterReference, level));
    // Without this bit readDisplayHeader would not look for the linkages added below, 144 / 8 = 18
    // of them.
    record->SetProperties(record->GetProperties() | kHasAttributes);
    for (std::size_t i = 0; i < kNewLinkageBytes / kDatabaseLinkageBytes; ++i)
        record->getAttribData()->CreateDMRSAttrib();
    return record;
}

// Lists the fields by hand, so a field added to the class must be added here too, or a clone gets
// its default. nestedEnd_ stays at -1, as it is a position in the stream that the original was
// read from.
CIsffRasterReference::CIsffRasterReference(const CIsffRasterReference& other)
    : CDispHeader(other), I_dgRasterReference(other), wordCount_(other.wordCount_),
      typeByte_(other.typeByte_), byte117_(other.byte117_), fileName_(other.fileName_), layer_(other.layer_),
      color_(other.color_), int32Kept_(other.int32Kept_), origin_(other.origin_), width_(other.width_),
      height_(other.height_), logicalName_(other.logicalName_), description_(other.description_),
      flags_(other.flags_), foreground_(other.foreground_), background_(other.background_),
      flags1_(other.flags1_), transparent_(other.transparent_), flags2_(other.flags2_),
      referenceType_(other.referenceType_), displayGamma_(other.displayGamma_), plotGamma_(other.plotGamma_),
      trailingFields_(other.trailingFields_), placementAsRead_(other.placementAsRead_),
      dfloatAsRead_(other.dfloatAsRead_), tail_(other.tail_)
{
    components_.copyRecordsFrom(other.components_);
}

// Answers the last component, or this record when it has none, as in a component or in a reference
// just read whose list is not filled yet. What the colour, flag and type accessors act on
// therefore changes once components are added.
const CIsffRasterReference& CIsffRasterReference::target() const
{
    return components_.empty()
               ? *this
               : dynamic_cast<const CIsffRasterReference&>(components_.at(components_.size() - 1));
}

CIsffRasterReference& CIsffRasterReference::target()
{
    // The cast to const picks the other overload; without it this function would call itself
    // without end.
    return const_cast<CIsffRasterReference&>(static_cast<const CIsffRasterReference*>(this)->target());
}

void CIsffRasterReference::SetRasterReferenceType(ClassComponentType type)
{
    CIsffRasterReference& component = target();
    // The writer uses the type byte and the getter the wider value, so the two are set together.
    component.typeByte_ = static_cast<std::uint8_t>(type);
    component.referenceType_ = type;
}

void CIsffRasterReference::SetColor(unsigned char colour)
{
    color_ = colour;
    // This record keeps the bare number and the target the number with the top bit set: 5 becomes
    // 0x80000005.
    SetForegroundColor(kColorBit + colour);
}

const CIsffRasterReference& CIsffRasterReference::getReference(int index) const
{
    // Tested before the cast, which would turn -1 into a huge unsigned index.
    if (index < 0)
        kaThrowInvalidIndex();
    return dynamic_cast<const CIsffRasterReference&>(components_.at(static_cast<std::size_t>(index)));
}

CIsffRasterReference& CIsffRasterReference::getReference(int index)
{
    return const_cast<CIsffRasterReference&>(
        static_cast<const CIsffRasterReference*>(this)->getReference(index));
}

void CIsffRasterReference::ReadAttributes(CIsffStream& stream, unsigned int length)
{
    constexpr std::uint8_t kGammaMark[] = {0x58, 0x52};
    constexpr std::size_t kDisplayGammaAt = 3, kPlotGammaAt = 11, kGammaAreaBytes = 19;
    stream.requireInElement(length, 1);
    const std::uint64_t start = stream.position();
    // The plot gamma ends at byte 11 + 8 = 19, so a shorter area cannot hold both values and is
    // not probed.
    if (length >= kGammaAreaBytes) {
        std::array<std::uint8_t, kGammaAreaBytes> head{};
        stream.read(head.data(), head.size());
        if (std::equal(std::begin(kGammaMark), std::end(kGammaMark), head.begin())) {
            std::memcpy(&displayGamma_, head.data() + kDisplayGammaAt, sizeof displayGamma_);
            std::memcpy(&plotGamma_, head.data() + kPlotGammaAt, sizeof plotGamma_);
        }
        // The probe has moved the stream, and the linkages have to be parsed from the first byte
        // of the area.
        stream.seek(start);
    }
    CAttribData& area = *getAttribData();
    area = CAttribData();
    area.read(stream, start + length);
    stream.seek(start + length);
}

void CIsffRasterReference::readComponent(CIsffStream& stream)
{
    typeByte_ = stream.byte();
    byte117_ = stream.byte();
    referenceType_ = typeByte_;
    if (typeByte_ == kColours) {
        foreground_ = stream.biased();
        background_ = stream.biased();
        flags1_ = stream.byte();
    } else if (typeByte_ == kTransparency || typeByte_ == kTransparencyAlso) {
        transparent_ = stream.biased();
        flags2_ = stream.byte();
    }
}

// Has to keep the order and the choice by type of readComponent, or the bytes would read back as
// other fields.
void CIsffRasterReference::writeComponent(CIsffOutStream& stream) const
{
    stream.byte(typeByte_);
    stream.byte(byte117_);
    if (typeByte_ == kColours) {
        stream.biased(foreground_);
        stream.biased(background_);
        stream.byte(flags1_);
    } else if (typeByte_ == kTransparency || typeByte_ == kTransparencyAlso) {
        stream.biased(transparent_);
        stream.byte(flags2_);
    }
}

void CIsffRasterReference::read(CIsffStream& stream)
{
    const std::uint64_t bodyEnd = readDisplayHeader(stream);
    if (isComponent()) {
        readComponent(stream);
        tail_ = readBodyTail(stream, bodyEnd);
        return;
    }
    wordCount_ = stream.int32();
    // The count starts one word before the position reached here, hence the 2 bytes taken off: at
    // position 104 a count of 100 ends at 104 + 200 - 2 = 302.
    nestedEnd_ = static_cast<long>(stream.position()) +
                 2 * static_cast<long>(static_cast<std::uint32_t>(wordCount_)) - 2;
    typeByte_ = stream.byte();
    byte117_ = stream.byte();
    readField(stream, fileName_, kFileNameField);
    layer_ = stream.byte();
    color_ = stream.byte();
    int32Kept_ = stream.int32();
    stream.read(placementAsRead_.data(), placementAsRead_.size());
    const auto placement = [&](std::size_t i) {
        // Entry i stands at byte 8 * i, so the height, entry 4, is at bytes 32-39. The division by
        // the scale is undone in write.
        return isff::dFloatToDouble(placementAsRead_.data() + kTrailingFieldBytes * i) / stream.scale();
    };
    origin_ = {placement(0), placement(1), placement(2)};
    width_ = placement(3);
    height_ = placement(4);
    readField(stream, logicalName_, kLogicalNameField);
    readField(stream, description_, kDescriptionField);
    flags_ = stream.word();
    // An element may end before the D-float or either gamma: those are then not read from what
    // follows, and not written.
    const std::uint64_t room =
        bodyEnd > stream.position() ? (bodyEnd - stream.position()) / kTrailingFieldBytes : 0;
    // With 20 bytes left, 20 / 8 gives two whole fields, and the 4 bytes over go into the tail.
    trailingFields_ = static_cast<int>(std::min<std::uint64_t>(room, kAllTrailingFields));
    if (trailingFields_ >= 1)
        stream.read(dfloatAsRead_.data(), dfloatAsRead_.size());
    if (trailingFields_ >= 2)
        displayGamma_ = readIeee(stream);
    if (trailingFields_ >= 3)
        plotGamma_ = readIeee(stream);
    tail_ = readBodyTail(stream, bodyEnd);
    referenceType_ = typeByte_;
    // Drops the component made by the constructor; if kept, it would stand before those read and
    // be written as an extra element.
    components_.clear();
}

void CIsffRasterReference::write(CIsffOutStream& stream) const
{
    if (isComponent()) {
        // A component keeps its complex bit wherever it stands: one found outside a reference would
        // otherwise read back as a reference made of its bytes.
        const short depth = stream.complexDepth();
        stream.setComplexDepth(std::max<short>(depth, 1));
        writeDisplayHeader(stream);
        stream.setComplexDepth(depth);
        writeComponent(stream);
        stream << tail_;
        stream.WriteAttributes(*this);
        return;
    }
    writeDisplayHeader(stream);
    const std::uint64_t lengthAt = stream.GetFilePosition();
    // Holds the place of the word count, which covers the components and is known only after they
    // are written.
    stream.int32(0);
    stream.byte(typeByte_);
    stream.byte(byte117_);
    writeField(stream, fileName_, kFileNameField);
    stream.byte(layer_);
    stream.byte(color_);
    stream.int32(int32Kept_);
    // A placement value that still reads as its stored D-float goes back as stored: the largest
    // D-floats read as a double that the format cannot hold again.
    const double placement[] = {origin_.x, origin_.y, origin_.z, width_, height_};
    for (std::size_t i = 0; i < std::size(placement); ++i) {
        const std::uint8_t* stored = placementAsRead_.data() + kTrailingFieldBytes * i;
        // Compared exactly and in stored units, so a changed value, or one that rounding has
        // moved, is encoded anew.
        if (placement[i] * stream.scale() == isff::dFloatToDouble(stored))
            stream.write(stored, kTrailingFieldBytes);
        else
            stream.dfloat(placement[i] * stream.scale());
    }
    writeField(stream, logicalName_, kLogicalNameField);
    writeField(stream, description_, kDescriptionField);
    stream.word(flags_);
    // A gamma changed from the default is written, with what stands before it.
    const int written = plotGamma_ != 1.0      ? kAllTrailingFields
                        : displayGamma_ != 1.0 ? std::max(trailingFields_, 2)
                                               : trailingFields_;
    if (written >= 1)
        stream.write(dfloatAsRead_.data(), dfloatAsRead_.size());
    if (written >= 2)
        writeIeee(stream, displayGamma_);
    if (written >= 3)
        writeIeee(stream, plotGamma_);
    // Before the last field, what follows is the start of a field cut short, which a field written now
    // replaces.
    if (written == trailingFields_)
        stream << tail_;
    stream.WriteAttributes(*this);
    isff::writeNested(stream, components_);
    // Designs count the words after word 18, one more than the count written for a new reference; a
    // count read that still fits the length is kept.
    const std::uint64_t wordsAfter = (stream.GetFilePosition() - lengthAt - 2) / 2;
    // With 202 bytes from the count to the end, the first form gives (202 - 2) / 2 = 100 and the
    // second (202 - 3) / 2 = 99. In read, 100 puts nestedEnd_ right at the end and 99 one word
    // before it.
    const std::uint64_t count = std::uint64_t(std::uint32_t(wordCount_)) == wordsAfter
                                    ? wordsAfter
                                    : (stream.GetFilePosition() - lengthAt - 3) / 2;
    stream.patchInt(lengthAt, static_cast<std::uint32_t>(count));
}
