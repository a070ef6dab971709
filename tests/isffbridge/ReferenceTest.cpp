/*
 * Checks reference attachments and reference orders by moving them between setters, saved bytes
 * and getters. One side starts from a fresh record whose values are set, saved and loaded again;
 * the other starts from hand-built bytes, which must come back unchanged from a save. A loaded
 * design has its file header at index 0, so the record of interest sits at index 1. The references
 * that recordAt returns point into the loaded design, which therefore has to outlive them.
 */
#include "tests/isffbridge/Design.h"

#include "isffbridge/isff/Reference.h"

#include "tests/support/Errors.h"

#include <gtest/gtest.h>

using test::DgnBytes;
using test::loadDesign;
using test::recordAt;
using test::resultOf;
using test::savedBytes;

namespace {

TEST(DesignReferences, AttachmentsComeBackFieldForFieldWithTheirLinkages)
{
    CIsffRecordsList list;
    list.Create(KaDgElement::kDesignFileHeader, 8);
    auto* reference = static_cast<CIsffReference*>(list.Create(KaDgElement::kTableEntry, 5));
    // Five characters more than the stored field holds: the setter takes all 70, and the load
    // below gives back 65.
    reference->SetFileName(KaString(70, L'f'));
    reference->SetLogicalName(L"site");
    reference->SetFileNum(3);
    reference->SetScale(0.5);
    reference->SetReferenceOffset({10, -20, 0});
    reference->SetLevelsDisplayed(7, 0x55);
    reference->SetLevelSymbOverr(true, false, true);
    // 62 is the last valid index for level symbology, as 63 is refused below. The displayed-level
    // masks run from 0 to 7 in the same way.
    reference->SetLevelSymbology(62, 0x0102);
    reference->SetFillColor(4);
    EXPECT_EQ(resultOf([&] { reference->GetLevelsDisplayed(8); }), eInvalidIndex);
    EXPECT_EQ(resultOf([&] { reference->GetLevelSymbology(63); }), eInvalidIndex);

    auto design = loadDesign(savedBytes(list));
    auto& read = recordAt<CIsffReference>(*design, 1);
    EXPECT_EQ(read.GetFileName(), KaString(65, L'f'));
    EXPECT_EQ(read.GetLogicalName(), L"site");
    EXPECT_EQ(read.GetFileNum(), 3);
    EXPECT_EQ(read.GetScale(), 0.5);
    EXPECT_EQ(read.GetReferenceOffset(), (HN_VERTEX{10, -20, 0}));
    EXPECT_EQ(read.GetLevelsDisplayed(7), 0x55u);
    // Only mask 7 was set, so mask 0 still has the default with all its bits on.
    EXPECT_EQ(read.GetLevelsDisplayed(0), ~0ul);
    // Each variable starts as the opposite of the value expected, so an output that the getter
    // left untouched would fail the check.
    bool colour = false, weight = true, style = false;
    read.GetLevelSymbOverr(colour, weight, style);
    EXPECT_TRUE(colour && style && !weight);
    EXPECT_EQ(read.GetLevelSymbology(62), 0x0102);
    EXPECT_TRUE(read.IsDisplayable());
    EXPECT_TRUE(read.IsOneToOne());
    EXPECT_EQ(read.GetFillColor(), 4);
    // Without a clip boundary a square of one unit is written.
    ASSERT_EQ(read.GetClipBoundaryPtsCount(), 5);
    HN_VERTEX corner;
    read.GetClipBoundaryPtAt(2, corner);
    EXPECT_EQ(corner, (HN_VERTEX{-1, -1, 0}));
}

TEST(DesignReferences, TheGroupsAfterTheFlagsComeBackAsStored)
{
    DgnBytes bytes;
    bytes.controlBlock(false).begin(0x0509).displayHeader().word(1).byte('a').zeros(64).byte(2);
    bytes.words({0x76, 2}).bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    bytes.zeros(8 * 8).int32(0).int32(0).int32(0);
    bytes.dfloat(1).dfloat(0).dfloat(0).dfloat(1).zeros(40).dfloat(1).int32(0).int32(0).int32(0);
    bytes.word(0).zeros(22).word(0).zeros(42).word(0).zeros(2 * 63).int32(0x7FFFFFFF);
    // The word 1 counts the clip points and 5, -5 is that single point; the two words after it
    // belong to no field but must survive an unchanged save.
    bytes.word(1).int32(5).int32(-5).words({0xAAAA, 0xBBBB}).endOfDesign(); // words after the clip points
    auto design = loadDesign(bytes);
    auto& reference = recordAt<CIsffReference>(*design, 1);
    EXPECT_EQ(reference.GetFileName(), L"a");
    test::expectSameElements(savedBytes(*design), bytes);
    // With another number of clip points, the words that followed them are not written after them.
    reference.SetClipBoundaryPtsCount(2);
    const std::vector<std::uint8_t> clipped = savedBytes(*design);
    // The reference starts at byte 1538 of the saved design, and its length word lies two bytes
    // further on.
    constexpr std::size_t kWordsToFollowAt = 1538 + 2;
    // The fixed part takes 494 bytes up to and including the point count, and a point takes 8. Two
    // points give 494 + 16 = 510 bytes; less the 4 bytes of type and length that is 506, or 253
    // words. The two extra words would have made it 255.
    EXPECT_EQ(clipped[kWordsToFollowAt] | clipped[kWordsToFollowAt + 1] << 8, (494 + 2 * 8 - 4) / 2);

    // A new reference has the groups of constants.
    CIsffRecordsList list;
    list.Create(KaDgElement::kGroupData, 9);
    const std::vector<std::uint8_t> saved = savedBytes(list);
    // There is no file header in this list, so offsets count from the reference itself. Bytes 108
    // to 123 are the sixteen that the loaded reference above held as 1 to 16.
    EXPECT_EQ(std::vector<std::uint8_t>(saved.begin() + 108, saved.begin() + 124),
              (std::vector<std::uint8_t>{0xFC, 0xB2, 0xFC, 0xB2, 0x7C, 0xB0, 0x7C, 0xB0, 0x7C, 0xB2, 0x7C,
                                         0xB2, 0x7C, 0xB2, 0x7C, 0xB2}));
}

TEST(DesignReferences, AReferenceOrderIsKnownByItsSignatureAndWrittenBack)
{
    DgnBytes bytes;
    bytes.controlBlock(false).begin(0x4219).zeros(32).bytes({'c', 'T', 'x', 'U'}).zeros(10);
    bytes.bytes({1, 2, 0, 3, 0, 9}).end();
    // Same type, level and length as the element before; only the four signature bytes differ, so
    // they alone decide that this one stays an unknown record.
    bytes.begin(0x4219).zeros(32).bytes({'n', 'o', 'n', 'e'}).zeros(10).bytes({1, 2, 0, 3, 0, 9}).end();
    bytes.endOfDesign();
    auto design = loadDesign(bytes);

    ASSERT_EQ(design->size(), 3u);
    auto& order = recordAt<CIsffReferenceOrder>(*design, 1);
    // The four numbers are the bytes 1, 2, 0, 3. A zero in the middle keeps its place and is
    // counted, while the zero after the 3 is not.
    ASSERT_EQ(order.GetReferencesCount(), 4);
    EXPECT_EQ(order.GetReferenceNumberAt(3), 3);
    // An index past the count reads as 0, but a negative one is an error.
    EXPECT_EQ(order.GetReferenceNumberAt(5), 0);
    EXPECT_EQ(resultOf([&] { order.GetReferenceNumberAt(-1); }), eInvalidIndex);
    EXPECT_FALSE(design->at(2).IsKnownRecordType());
    test::expectSameElements(savedBytes(*design), bytes); // with the byte after the numbers

    // Index 5 is past the four numbers, so this deletion changes nothing: the count is still 4
    // after the reload.
    order.DeleteReferenceAt(5);
    order.SetReferenceAt(0, 7);
    auto again = loadDesign(savedBytes(*design));
    auto& back = recordAt<CIsffReferenceOrder>(*again, 1);
    ASSERT_EQ(back.GetReferencesCount(), 4);
    EXPECT_EQ(back.GetReferenceNumberAt(0), 7);
    EXPECT_EQ(back.GetReferenceNumberAt(2), 0);
}

} // namespace
