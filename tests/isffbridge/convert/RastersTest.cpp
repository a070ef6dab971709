/*
 * Checks what raster elements of a design file become in the database. Header and component
 * records are laid out byte by byte in 2D and in 3D, while raster references are made as records,
 * saved and read back through the bridge. Both tests then fetch the converted elements by index
 * and compare each flag, so the index must follow the order in which the elements were written.
 */
#include "tests/isffbridge/Design.h"
#include "tests/isffbridge/convert/ConvertFixture.h"

#include "host/design/Implementation.h"
#include "host/design/KaDgColorTable.h"
#include "host/design/KaDgRaster.h"
#include "isffbridge/isff/RasterReference.h"

namespace test {
namespace {

using RastersTest = ConvertFixture;

// Appends one component whose data bytes count up from 1. The claimed pixel count and the number
// of bytes stored are separate arguments. The format sits in the flag word from bit 3 up: format 2
// gives 2 << 3 | 0x201 = 0x211, format 5 gives 0x229.
DgnBytes& rasterData(DgnBytes& bytes, unsigned format, std::uint16_t pixels, std::size_t stored)
{
    bytes.begin(0x5881).displayHeader().word(static_cast<std::uint16_t>(format << 3 | 0x201));
    bytes.bytes({1, 2}).words({3, 4, pixels});
    for (std::size_t i = 0; i < stored; ++i)
        bytes.byte(static_cast<std::uint8_t>(i + 1));
    return bytes.end();
}

// A header of 640 x 480 pixels with a component of seven pixels in format 2 and an empty one.
DgnBytes rasterDesign(bool is3d)
{
    DgnBytes bytes;
    bytes.controlBlock(is3d);
    const int pointWords = is3d ? 12 : 8;
    // The length counts the 16-bit words that follow it, components included: 21 of fixed fields,
    // the points, then 27 and 23 for the two components. The first is 4 words longer because its
    // seven bytes fill four words. That makes 79 words in 2D and 83 in 3D, and a change to either
    // component must be carried into this sum.
    bytes.begin(0x5701)
        .displayHeader()
        .int32(21 + pointWords + 27 + 23)
        .word(0x10)
        .bytes({5, 6})
        .words({640, 480});
    bytes.biased(0).dfloat(0).dfloat(1).int32(0).int32(0).int32(0).word(2);
    for (int i = 1; i <= pointWords / 2; ++i)
        bytes.int32(i);
    bytes.end();
    rasterData(bytes, 2, 7, 7);
    rasterData(bytes, 5, 0, 0);
    return bytes.endOfDesign();
}

TEST_F(RastersTest, AHeaderTakesItsComponentsAndFlagsInEitherDimension)
{
    for (const bool is3d : {false, true}) {
        read(rasterDesign(is3d));
        const auto header = element<KaDgRasterHeader>(0);
        ASSERT_TRUE(header);
        EXPECT_EQ(static_cast<bool>(kaQuery<KaDgRasterHeader3d>(header)), is3d);
        EXPECT_EQ(header->getXExtent(), 640u);
        EXPECT_EQ(header->getYExtent(), 480u);
        EXPECT_EQ(header->getScale(), 1.0);
        // The last three properties can be traced to the bytes: 0x10 >> 3 is format 2, and the
        // byte pair 5, 6 comes back in reverse order, as 6 and then 5.
        const double expected[] = {0, 0, 0, 1, 0, 1, 2, 6, 5};
        for (std::size_t i = 0; i < KaDgRasterProperties::kCount; ++i)
            EXPECT_EQ(header->getProperty(i), expected[i]) << i;

        ASSERT_EQ(header->componentCount(), 2u);
        const auto pixels = kaCast<KaDgRasterComponent>(header->componentAt(0));
        const auto empty = kaCast<KaDgRasterComponent>(header->componentAt(1));
        EXPECT_EQ(pixels->getOffsetX(), 3u);
        EXPECT_EQ(pixels->getOffsetY(), 4u);
        EXPECT_EQ(pixels->getNumberOfPixels(), 7u);
        // Elements are stored in whole words, so seven bytes come back as eight.
        EXPECT_EQ(pixels->getData().size(), 8u);
        const double componentFlags[] = {1, 0, 0, 1, 1, 1, 2, 2, 1};
        for (std::size_t i = 0; i < KaDgRasterProperties::kCount; ++i)
            EXPECT_EQ(pixels->getProperty(i), componentFlags[i]) << i;
        EXPECT_TRUE(empty->getData().empty());
    }
}

TEST_F(RastersTest, ReferenceFlagsGiveViewsPlotTransparencyAndColours)
{
    // The high byte of the flags holds the views in reverse: bit 15 is view 1 (0x800A gives 0x01)
    // and bit 8 is view 8 (0x0101 gives 0x80). With an empty high byte, 0x0001 shows the raster in
    // all eight views and 0x0002 in none.
    const struct {
        std::uint16_t flags;
        std::uint8_t flags1;
        std::uint8_t views; // view 1 in the lowest bit
        bool plot, transparent;
    } cases[] = {
        {0x0001, 0, 0xFF, true, false},
        {0x0101, 0, 0x80, false, false},
        {0x800A, 2, 0x01, true, true},
        {0x0002, 2, 0x00, true, false},
    };
    CIsffRecordsList list;
    list.Create(KaDgElement::kDesignFileHeader, 8);
    for (const auto& c : cases) {
        auto* stored = static_cast<CIsffRasterReference*>(list.Create(KaDgElement::kRasterReference, 2));
        stored->SetFileName(L"c:\\photos\\aerial.tif");
        stored->SetFlags(c.flags);
        stored->SetFlags1(c.flags1);
        // The loop variable is a reference, so comparing its address with the array picks out the
        // first case. Cases 0, 2 and 3 become type 1, case 1 type 2.
        stored->SetRasterReferenceType(c.flags1 != 0 || &c == cases ? 1 : 2); // only type 1 stores its FLAGS1
        stored->SetBackground(0);
        stored->SetColor(12);
    }
    KaSmartPtr<KaStreamBuf> stream = KaMemoryStream::createNew(savedBytes(list));
    bridge_->readFile(db_.get(), stream);

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto attachment = element<KaDgRasterAttachmentHeader>(i);
        ASSERT_TRUE(attachment);
        EXPECT_EQ(attachment->getFilename(), L"c:\\photos\\aerial.tif");
        for (unsigned view = 1; view <= 8; ++view)
            EXPECT_EQ(attachment->getViewFlag(view), bool((cases[i].views >> (view - 1)) & 1)) << i << view;
        EXPECT_EQ(attachment->getPlotFlag(), cases[i].plot) << i;
        EXPECT_EQ(attachment->getTransparencyFlag(), cases[i].transparent) << i;
        EXPECT_EQ(attachment->getRasterPlane(), 1u);
    }
    // The smart pointer is gone at the end of this statement, so the raw pointer relies on the
    // database keeping the element alive.
    const auto* coloured =
        dynamic_cast<ERasterReference*>(element<KaDgRasterAttachmentHeader>(0)->implementation());
    const auto* plain =
        dynamic_cast<ERasterReference*>(element<KaDgRasterAttachmentHeader>(1)->implementation());
    ASSERT_TRUE(coloured && plain);
    // Background 0 is looked up as index 255, not as index 0, while colour 12 is looked up as it
    // stands. The second attachment, of type 2, keeps 0.
    EXPECT_EQ(coloured->getFirstColor(), KaDgColorTable::lookupRGB(db_.get(), 255));
    EXPECT_EQ(coloured->getSecondColor(), KaDgColorTable::lookupRGB(db_.get(), 12));
    EXPECT_EQ(plain->getFirstColor(), 0u);
}

} // namespace
} // namespace test
