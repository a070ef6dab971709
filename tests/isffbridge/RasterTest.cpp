/*
 * Builds small designs byte by byte, loads them and checks how raster headers, raster data and
 * raster references are read, edited and written back. The helpers append one element, or a whole
 * reference with its components, to a byte builder; the tests load those bytes, query the records
 * and often save them again to compare. A length written into an element has to agree with the
 * bytes appended after it, since headers and references take in the elements that follow up to
 * that length. The first element fills bytes 0 to 1537, so offset 1538 is where the element under
 * test starts.
 */
#include "tests/isffbridge/Design.h"

#include "isffbridge/isff/Raster.h"
#include "isffbridge/isff/Shape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

using test::DgnBytes;
using test::loadDesign;
using test::recordAt;
using test::savedBytes;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The format goes above the low three bits of its word, and the stored bytes run 1, 2, 3 and so
// on, wrapping to 0 at the 256th. `pixels` and `stored` are separate so that a test can make the
// count disagree with the bytes present.
DgnBytes& rasterData(DgnBytes& bytes, std::uint16_t header, unsigned format, std::uint16_t pixels,
                     std::size_t stored)
{
    bytes.begin(header)
        .displayHeader()
        .word(static_cast<std::uint16_t>(format << 3))
        .bytes({1, 2})
        .words({3, 4, pixels});
    for (std::size_t i = 0; i < stored; ++i)
        bytes.byte(static_cast<std::uint8_t>(i + 1));
    // Lengths are counted in 16-bit words, so an odd number of bytes takes one more: 46 bytes of
    // fields and 7 of data make 53, stored as 54, the 27 words counted in the header test.
    return bytes.end();
}

// The header's length covers both data elements, so they land in the header's own list and the
// design is left with control block, header and line. Finding the line shows that the header stops
// at its stated end.
TEST(DesignRasters, AHeaderOwnsTheDataUpToItsEnd)
{
    DgnBytes bytes;
    bytes.controlBlock(false);
    // 21 words of fields, two points, then data elements of 27 and 23 words.
    bytes.begin(0x5701).displayHeader().int32(21 + 8 + 27 + 23).word(0x10).bytes({5, 6}).words({640, 480});
    bytes.biased(0)
        .dfloat(0)
        .dfloat(1)
        .int32(0)
        .int32(0)
        .int32(0)
        .word(2)
        .int32(1)
        .int32(2)
        .int32(3)
        .int32(4)
        .end();
    rasterData(bytes, 0x5881, 2, 7, 7);
    rasterData(bytes, 0x5881, 5, 0, 0);
    bytes.line(1, {1, 1, 2, 2}).endOfDesign();
    auto design = loadDesign(bytes);

    ASSERT_EQ(design->size(), 3u);
    auto& header = recordAt<CIsffRasterHeader>(*design, 1);
    EXPECT_EQ(header.GetColumnsCount(), 640);
    EXPECT_EQ(header.GetForegroundColor(), 6);
    EXPECT_EQ(header.GetScale(), 1.0);
    EXPECT_EQ(header.GetPixelsCount(), 2);
    ASSERT_EQ(header.GetCount(), 2u);
    auto& counted = recordAt<CIsffRasterData>(header, 0);
    EXPECT_EQ(counted.getBinaryData().size(), 8u); // seven bytes and a zero
    EXPECT_EQ(counted.getBinaryData()[7], 0);
    EXPECT_TRUE(recordAt<CIsffRasterData>(header, 1).getBinaryData().empty());

    // Leaves out the control block and the two bytes of the end marker, so what has to match is
    // the header, its data and the line.
    const Bytes saved = savedBytes(*design);
    EXPECT_EQ(Bytes(saved.begin() + 1538, saved.begin() + static_cast<std::ptrdiff_t>(bytes.size()) - 2),
              Bytes(bytes.data().begin() + 1538, bytes.data().end() - 2));
}

// 0x5801 lacks the complex bit 0x80 and stands by itself in the design. A pixel count of 0 still
// yields the 300 stored bytes, and the line behind it is the third record.
TEST(DesignRasters, TopLevelDataDoesNotEndTheDesign)
{
    DgnBytes bytes;
    bytes.controlBlock(false);
    rasterData(bytes, 0x5801, 9, 0, 300); // read whole, whatever its count says
    bytes.line(1, {1, 1, 2, 2}).endOfDesign();
    auto design = loadDesign(bytes);
    ASSERT_EQ(design->size(), 3u);
    EXPECT_EQ(recordAt<CIsffRasterData>(*design, 1).getBinaryData().size(), 300u);
    EXPECT_EQ(design->at(2).GetType(), 3u);
}

// The 0x0800 in the display header announces linkages, so the data ends where they begin: six
// bytes, although the count is 0. The eight-word linkage supplies the fill colour 3.
TEST(DesignRasters, WholeDataStopsAtTheLinkagesAndKeepsItsLengthOnSaving)
{
    DgnBytes bytes;
    bytes.controlBlock(false);
    bytes.begin(0x5801).displayHeader(0x0800).word(9 << 3).bytes({1, 2}).words({3, 4, 0});
    bytes.bytes({1, 2, 3, 4, 5, 6}).linkages().words({0x1007, 65, 1, 0x0802, 3, 0, 0, 0}).end();
    bytes.line(1, {1, 1, 2, 2}).endOfDesign();
    auto design = loadDesign(bytes);
    // The first pass checks the bytes as built, the second a design saved and loaded once, where
    // linkage bytes taken for data would show up as a longer result.
    for (int save = 0; save < 2; ++save) {
        auto& data = recordAt<CIsffRasterData>(*design, 1);
        EXPECT_EQ(data.getBinaryData(), (KaBinaryData{1, 2, 3, 4, 5, 6})) << save;
        EXPECT_EQ(data.GetFillColor(), 3);
        design = loadDesign(savedBytes(*design));
    }
}

} // namespace

#include "isffbridge/isff/CIsffStream.h"
#include "isffbridge/isff/RasterReference.h"

#include "tests/support/Errors.h"

namespace {

// Writes the double's bit pattern as two little-endian halves, low half first. The gammas are
// stored this way, while the other reals of a reference go through `dfloat`.
DgnBytes& ieee(DgnBytes& bytes, double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bytes.le32(static_cast<std::uint32_t>(bits)).le32(static_cast<std::uint32_t>(bits >> 32));
}

// The text may not be longer than the width: the subtraction is unsigned and would wrap to a huge
// number of zeros.
DgnBytes& field(DgnBytes& bytes, const std::string& text, std::size_t width)
{
    for (const char c : text)
        bytes.byte(static_cast<std::uint8_t>(c));
    return bytes.zeros(width - text.size());
}

/// A reference whose element holds `trailing` of the D-float and the two gammas after its flags, with
/// components of 48 and 44 bytes, then a line. A `damaged` first component ends inside its colours; a
/// `cut` element ends halfway through the field after those it holds.
DgnBytes reference(int trailing, bool damaged = false, bool cut = false)
{
    DgnBytes bytes;
    bytes.controlBlock(false);
    // 222 bytes up to the flags: the words after word 18 are 92 of them, 4 a trailing field, and 46.
    const int words = 138 + 4 * trailing - (damaged ? 4 : 0) + (cut ? 2 : 0);
    bytes.begin(0x5A01).displayHeader().int32(words).bytes({1, 1});
    field(bytes, "photo1.tif", 66).bytes({3, 12}).int32(7);
    bytes.dfloat(100).dfloat(-2).dfloat(0).dfloat(100).dfloat(0.5);
    field(bytes, "aerial", 24);
    field(bytes, "north", 42).word(0xFF1B);
    if (trailing >= 1)
        bytes.bytes({1, 2, 3, 4, 5, 6, 7, 8}); // a D-float the model does not use
    if (trailing >= 2)
        ieee(bytes, 2.2);
    if (trailing >= 3)
        ieee(bytes, 1.5);
    if (cut)
        bytes.bytes({9, 9, 9, 9});
    bytes.end();
    // A component with a byte the model does not hold after its fields.
    bytes.begin(0x5A81).displayHeader().bytes({1, 1});
    // A component of type 1 needs two 4-byte colours here; the damaged one has two bytes of the
    // first and then ends.
    if (damaged)
        bytes.word(0x8000).end();
    else
        bytes.biased(static_cast<std::int32_t>(0x8000000Cu))
            .biased(static_cast<std::int32_t>(0x80000001u))
            .bytes({5, 0x77})
            .end();
    // Type 2 has a transparent colour and one flag byte instead. Its 43 bytes are padded to 44.
    bytes.begin(0x5A81)
        .displayHeader()
        .bytes({2, 1})
        .biased(static_cast<std::int32_t>(0x80000005u))
        .byte(9)
        .end();
    return bytes.line(1, {1, 1, 2, 2}).endOfDesign();
}

TEST(DesignRasters, AReferenceReadsItsFieldsAndComponentsAsLaidOut)
{
    const DgnBytes bytes = reference(3);
    auto design = loadDesign(bytes);

    ASSERT_EQ(design->size(), 3u);
    auto& reference = recordAt<CIsffRasterReference>(*design, 1);
    EXPECT_EQ(reference.GetFileName(), L"photo1.tif");
    EXPECT_EQ(reference.GetLayer(), 3);
    EXPECT_EQ(reference.GetColor(), 12);
    EXPECT_EQ(reference.GetOrigin(), (HN_VERTEX{100, -2, 0}));
    EXPECT_EQ(reference.GetWidth(), 100);
    EXPECT_EQ(reference.GetHeight(), 0.5);
    EXPECT_EQ(reference.GetLogicalName(), L"aerial");
    EXPECT_EQ(reference.GetDescription(), L"north");
    EXPECT_EQ(reference.GetFlags(), 0xFF1B);
    EXPECT_EQ(reference.GetDisplayGamma(), 2.2);
    EXPECT_EQ(reference.GetPlotGamma(), 1.5);
    ASSERT_EQ(reference.components().size(), 2u);
    // The foreground is returned with its top bit, while the background, stored as 0x80000001,
    // comes back as 1.
    EXPECT_EQ(reference.getReference(0).GetForegroundColor(), 0x8000000Cu);
    EXPECT_EQ(reference.getReference(0).GetBackground(), 1);
    EXPECT_EQ(reference.getReference(0).GetFlags1(), 5);
    // The colour and type operations act on the last component.
    EXPECT_EQ(reference.GetRasterReferenceType(), 2);
    EXPECT_EQ(reference.GetTransparentColor(), 0x80000005u);
    EXPECT_EQ(reference.GetFlags2(), 9);
    EXPECT_EQ(design->at(2).GetType(), 3u);
}

// Goes from an element that ends at its flags to one with all three trailing fields. An absent
// gamma reads as 1.0: with two fields present the display gamma is 2.2 and the plot gamma 1.0.
TEST(DesignRasters, AReferenceEndingBeforeItsGammasReadsNothingBeyondAndComesBackAsRead)
{
    for (int trailing = 0; trailing <= 3; ++trailing) {
        const DgnBytes bytes = reference(trailing);
        auto design = loadDesign(bytes);
        ASSERT_EQ(design->size(), 3u) << trailing;
        auto& reference = recordAt<CIsffRasterReference>(*design, 1);
        EXPECT_EQ(reference.GetDisplayGamma(), trailing >= 2 ? 2.2 : 1.0) << trailing;
        EXPECT_EQ(reference.GetPlotGamma(), trailing >= 3 ? 1.5 : 1.0) << trailing;
        EXPECT_EQ(reference.components().size(), 2u) << trailing;
        test::expectSameElements(savedBytes(*design), bytes);
        // A copy, as a split cell takes it, writes what the reference does.
        CIsffRecordsList copy;
        copy.copyRecordsFrom(*design);
        EXPECT_EQ(savedBytes(copy), savedBytes(*design)) << trailing;

        // A gamma set where the element had none is written, with the fields before it.
        reference.SetPlotGamma(0.8);
        auto again = loadDesign(savedBytes(*design));
        EXPECT_EQ(recordAt<CIsffRasterReference>(*again, 1).GetPlotGamma(), 0.8) << trailing;
        EXPECT_EQ(recordAt<CIsffRasterReference>(*again, 1).GetDisplayGamma(), trailing >= 2 ? 2.2 : 1.0);
    }
}

// The loop stops at 2 because no field follows the third that could be cut. Left alone, the half
// field comes back as it was; once a gamma is set, a complete field takes its place.
TEST(DesignRasters, AGammaSetOverAFieldCutShortReplacesWhatThereWasOfIt)
{
    for (int trailing = 0; trailing <= 2; ++trailing) {
        const DgnBytes bytes = reference(trailing, false, true);
        auto design = loadDesign(bytes);
        test::expectSameElements(savedBytes(*design), bytes);
        recordAt<CIsffRasterReference>(*design, 1).SetPlotGamma(0.8);
        const Bytes saved = savedBytes(*design);
        // All three fields, and no bytes of the one cut short after them.
        EXPECT_EQ(saved[1538 + 2] | saved[1538 + 3] << 8, (222 + 24 - 4) / 2) << trailing;
    }
}

// The component that ends early is left out, and the second becomes the sole one, so it answers
// the calls that go to the last component. The line still being third shows that the end of the
// reference did not move.
TEST(DesignRasters, ADamagedComponentCostsTheReferenceOnlyThatComponent)
{
    auto design = loadDesign(reference(3, true));
    ASSERT_EQ(design->size(), 3u);
    auto& reference = recordAt<CIsffRasterReference>(*design, 1);
    ASSERT_EQ(reference.components().size(), 1u);
    EXPECT_EQ(reference.GetTransparentColor(), 0x80000005u);
    EXPECT_EQ(design->at(2).GetType(), 3u);
}

// The length of 92 words ends the reference at its flags and takes in no component, so the
// component behind it becomes a record of the design itself.
TEST(DesignRasters, AReferenceAndAComponentOutsideOneComeBackAsStored)
{
    DgnBytes bytes;
    bytes.controlBlock(false);
    bytes.begin(0x5A01).displayHeader().int32(92).bytes({1, 1});
    field(bytes, "photo1.tif", 66).bytes({3, 12}).int32(7);
    // The largest D-floats, either sign, read as doubles of magnitude 2^127, which no D-float holds.
    bytes.bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}).dfloat(-2).dfloat(0);
    bytes.bytes({0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}).dfloat(0.5);
    field(bytes, "aerial", 24);
    field(bytes, "north", 42).word(0xFF1B).end();
    // A component with no reference before it keeps its complex bit.
    bytes.begin(0x5A81)
        .displayHeader()
        .bytes({2, 1})
        .biased(static_cast<std::int32_t>(0x80000005u))
        .byte(9)
        .end();
    bytes.line(1, {1, 1, 2, 2}).endOfDesign();

    auto design = loadDesign(bytes);
    ASSERT_EQ(design->size(), 4u);
    auto& reference = recordAt<CIsffRasterReference>(*design, 1);
    EXPECT_EQ(reference.GetOrigin().x, -std::ldexp(1.0, 127));
    EXPECT_EQ(reference.GetWidth(), std::ldexp(1.0, 127));
    EXPECT_TRUE(design->at(2).isComplex());
    test::expectSameElements(savedBytes(*design), bytes);

    // A value set is written as a D-float; the others stay as stored.
    reference.SetWidth(100);
    auto again = loadDesign(savedBytes(*design));
    EXPECT_EQ(recordAt<CIsffRasterReference>(*again, 1).GetWidth(), 100);
    // The origin was not set, so its x still has to load as -2^127, which it could not do if it
    // were encoded anew from the double.
    EXPECT_EQ(recordAt<CIsffRasterReference>(*again, 1).GetOrigin(), reference.GetOrigin());
    EXPECT_TRUE(again->at(2).isComplex());
}

// Calls ReadAttributes on a stream with a single element, so the length can be varied apart from
// the element's end. Mark, third byte and two gammas need 3 + 16 = 19 bytes: 24 is enough, 18 is
// not, and 26 runs past the element.
TEST(DesignRasters, AnAttributeAreaMarkedXRCarriesTheGammas)
{
    // An element of 24 bytes after its first two words: the area, read on its own.
    const auto areaOf = [](const std::vector<std::uint8_t>& area) {
        // The third byte is the area's length in words, so the area needs an even size below 512
        // bytes.
        std::vector<std::uint8_t> element = {0x01, 0x5A, static_cast<std::uint8_t>(area.size() / 2), 0};
        element.insert(element.end(), area.begin(), area.end());
        return element;
    };
    const auto read = [](std::vector<std::uint8_t> element, unsigned length) {
        CIsffStream stream(std::move(element));
        stream.GetNextRecHeader();
        auto reference = CIsffRasterReference::created(1);
        reference->ReadAttributes(stream, length);
        // The stream has to stand right after the area whatever was found in it, or the next read
        // would start at the wrong byte.
        EXPECT_EQ(stream.position(), 4u + length);
        return std::pair{reference->GetDisplayGamma(), reference->GetPlotGamma()};
    };
    std::vector<std::uint8_t> area = {0x58, 0x52, 0};
    for (const double gamma : {2.2, -0.0}) {
        std::uint8_t bits[8];
        std::memcpy(bits, &gamma, sizeof bits);
        area.insert(area.end(), bits, bits + 8);
    }
    area.resize(24);
    const auto [display, plot] = read(areaOf(area), 24);
    EXPECT_EQ(display, 2.2);
    // -0.0 compares equal to 0.0, so signbit is needed to see that the sign came through.
    EXPECT_TRUE(plot == 0.0 && std::signbit(plot));
    EXPECT_EQ(read(areaOf(area), 18), std::pair(1.0, 1.0)); // too short to hold both
    // The gammas are still in the area, but without the mark they are not taken and both values
    // stay at 1.0.
    area[1] = 0x53;
    EXPECT_EQ(read(areaOf(area), 24), std::pair(1.0, 1.0));
    EXPECT_EQ(test::resultOf([&] { read(areaOf(area), 26); }), eInvalidInput);

    // Linkages of the area are taken, and none after its end.
    const std::vector<std::uint8_t> linkages = {0x07, 0x10, 65, 0, 1, 0, 0x02, 0x08, 6, 0,
                                                0,    0,    0,  0, 0, 0, 0,    0,    0, 0};
    // The linkage's first byte, 7, counts the words after its first word, so the linkage fills 8
    // words, exactly the 16 bytes asked for below.
    CIsffStream stream(areaOf(linkages));
    stream.GetNextRecHeader();
    auto reference = CIsffRasterReference::created(1);
    reference->ReadAttributes(stream, 16); // not the last word
    EXPECT_EQ(reference->GetFillColor(), 6);
    EXPECT_EQ(reference->getAttribData()->rawArea().size(), 16u);
}

TEST(DesignRasters, ReferencesComeBackWithTheirComponents)
{
    CIsffRecordsList list;
    list.Create(KaDgElement::kDesignFileHeader, 8);
    auto* reference = static_cast<CIsffRasterReference*>(list.Create(KaDgElement::kRasterReference, 2));
    ASSERT_EQ(reference->components().size(), 1u);
    // A new reference carries 144 zero bytes of linkages, which read as 18 database linkages of zeros.
    EXPECT_TRUE(reference->GetProperties() & CDispHeader::kHasAttributes);
    reference->SetFileName(L"photo.tif");
    reference->SetLogicalName(L"aerial");
    reference->SetOrigin({10, 20, 0});
    reference->SetWidth(640);
    reference->SetDisplayGamma(2.2);
    reference->SetColor(12);
    // SetColor(12) also reaches the first component, whose foreground becomes 12 with the top bit
    // set.
    EXPECT_EQ(reference->getReference(0).GetForegroundColor(), 0x8000000Cu);
    EXPECT_EQ(test::resultOf([&] { reference->getReference(1); }), eInvalidIndex);
    // The list takes over the component through the unique_ptr. Being last now, it receives the
    // type and the transparent colour set below, while component 0 keeps 0x80000000.
    reference->components().append(std::make_unique<CIsffRasterReference>(CRecHeader(0x5A82))); // a component
    reference->SetRasterReferenceType(2);
    reference->SetTransparentColor(0x80000005);
    EXPECT_EQ(reference->getReference(1).GetTransparentColor(), 0x80000005u);
    EXPECT_EQ(reference->getReference(0).GetTransparentColor(), 0x80000000u);

    auto design = loadDesign(savedBytes(list));
    ASSERT_EQ(design->size(), 2u);
    auto& back = recordAt<CIsffRasterReference>(*design, 1);
    EXPECT_EQ(back.GetFileName(), L"photo.tif");
    EXPECT_EQ(back.GetLogicalName(), L"aerial");
    EXPECT_EQ(back.GetOrigin(), (HN_VERTEX{10, 20, 0}));
    EXPECT_EQ(back.GetWidth(), 640);
    EXPECT_EQ(back.GetDisplayGamma(), 2.2);
    ASSERT_EQ(back.components().size(), 2u);
    EXPECT_EQ(back.getReference(0).GetForegroundColor(), 0x8000000Cu);
    EXPECT_EQ(back.GetRasterReferenceType(), 2);
    EXPECT_EQ(back.GetTransparentColor(), 0x80000005u);
    const CAttribData& area = *back.getAttribData();
    ASSERT_EQ(area.size(), 18u);
    for (std::size_t i = 0; i < area.size(); ++i)
        EXPECT_TRUE(area.at(i)->IsDMRSLinkage() && area.at(i)->userId == 0);
    EXPECT_EQ(savedBytes(*design), savedBytes(list));
}

} // namespace
