/*
 * Checks how reference attachments, reference orders and DgnStore components come out of a read.
 * Attachments are built as records and saved by the writer; the other two are laid out as raw
 * bytes, and one test joins both by cutting the end off a saved design and appending an order. The
 * list begins with a design header, made by the fixture's constructor, and later records follow
 * it. Header and level records take no index of their own, so the first attachment is element 0.
 */
#include "tests/isffbridge/Design.h"
#include "tests/isffbridge/convert/ConvertFixture.h"

#include "host/design/KaDgLevelTable.h"
#include "host/design/KaDgRaster.h"
#include "host/design/KaDgReference.h"
#include "host/design/KaDgView.h"
#include "isffbridge/isff/Reference.h"

#include <limits>

namespace test {
namespace {

// Designs made as records, written out by the design-file writer and read back through the module.
class ReferencesTest : public ConvertFixture {
protected:
    ReferencesTest() { list_.Create(KaDgElement::kDesignFileHeader, 8); }

    // Each call appends a new, blank attachment to the list. The cast is unchecked and holds
    // because this type and level pair makes a CIsffReference.
    CIsffReference& reference()
    {
        return *static_cast<CIsffReference*>(list_.Create(KaDgElement::kTableEntry, 5));
    }

    void readList()
    {
        KaSmartPtr<KaStreamBuf> stream = KaMemoryStream::createNew(savedBytes(list_));
        bridge_->readFile(db_.get(), stream);
    }

    CIsffRecordsList list_;
};

TEST_F(ReferencesTest, AnAttachmentKeepsItsNamesPlacementClipAndLevels)
{
    CIsffReference& stored = reference();
    stored.SetFileName(L"c:\\work\\site\\plan.dgn");
    stored.SetDescription(L"ground floor");
    stored.SetLogicalName(L"plan");
    stored.SetMasterOffset({1, 2, 0});
    stored.SetReferenceOffset({-3, 4, 0});
    stored.SetScale(0.25);
    stored.SetDisplayable(false);
    // Stored masks have level 1 in bit 0, converted ones have level n in bit n, so each mask moves
    // up by one bit. All ones become ~1, with bit 0 clear, and 0x55 (levels 1, 3, 5 and 7) becomes
    // 0xAA. The first argument is the view, from 0 to 7, and each view gives one component.
    stored.SetLevelsDisplayed(0, ~0ul);
    stored.SetLevelsDisplayed(7, 0x55);
    stored.SetLevelSymbOverr(true, false, true);
    // Index 62 is level 63. In 0x0A13 the high byte is colour 0x0A, and the low byte 0x13 = 2 * 8
    // + 3 packs weight 2 above the three bits of style 3. Weight is read although its override,
    // the middle flag above, is off.
    stored.SetLevelSymbology(62, 0x0A13);
    stored.SetClipBoundaryPtsCount(3);
    // The lowest 32-bit integer marks a point only when both coordinates hold it. The second
    // corner therefore becomes the largest double in x and y, while the third has it in x alone
    // and keeps its value.
    HN_VERTEX corners[] = {{5, 6, 0}, {-2147483648.0, -2147483648.0, 0}, {-2147483648.0, 7, 0}};
    for (int i = 0; i < 3; ++i)
        stored.SetClipBoundaryPtAt(i, corners[i]);
    readList();

    const auto attachment = element<KaDgReferenceAttachmentHeader>(0);
    ASSERT_TRUE(attachment);
    EXPECT_EQ(attachment->getFullFileName(), L"c:\\work\\site\\plan.dgn");
    EXPECT_EQ(attachment->getFileName(), L"plan.dgn");
    EXPECT_EQ(attachment->getDescription(), L"ground floor");
    EXPECT_EQ(attachment->getLogicalName(), L"plan");
    EXPECT_EQ(attachment->getMasterOrigin(), KaGePoint3d(1, 2, 0));
    EXPECT_EQ(attachment->getReferenceOrigin(), KaGePoint3d(-3, 4, 0));
    EXPECT_EQ(attachment->getScale(), 0.25);
    EXPECT_FALSE(attachment->getDisplayFlag());
    ASSERT_EQ(attachment->getClipPointsCount(), 3u);
    constexpr double kLargest = std::numeric_limits<double>::max();
    EXPECT_EQ(attachment->getClipPoint(0), KaGePoint2d(5, 6));
    EXPECT_EQ(attachment->getClipPoint(1), KaGePoint2d(kLargest, kLargest));
    EXPECT_EQ(attachment->getClipPoint(2), KaGePoint2d(-2147483648.0, 7));

    ASSERT_EQ(attachment->componentCount(), 8u);
    const auto all = kaCast<KaDgLevelMask>(attachment->componentAt(0));
    const auto last = kaCast<KaDgLevelMask>(attachment->componentAt(7));
    EXPECT_EQ(all->visibleLevels(), ~std::uint64_t{1});
    EXPECT_EQ(last->visibleLevels(), std::uint64_t{0x55} << 1);
    EXPECT_EQ(last->getViewIndex(), 7u);

    const auto table = attachment->getLevelTable();
    ASSERT_TRUE(table);
    const auto level = kaCast<KaDgLevelTableRecord>(table->getAtNumber(63).openObject());
    ASSERT_TRUE(level);
    EXPECT_EQ(level->getName(), L"Level 63");
    EXPECT_TRUE(level->getLevelSymbologyOverrideFlag() && level->getColorOverrideFlag());
    EXPECT_TRUE(level->getStyleOverrideFlag() && !level->getWeightOverrideFlag());
    EXPECT_EQ(level->getColorIndex(), 0x0Au);
    EXPECT_EQ(level->getLineStyleEntryId(), 3);
    EXPECT_EQ(level->getLineWeight(), 2u);
    EXPECT_TRUE(level->getIsPlotFlag());
    EXPECT_FALSE(table->getAtNumber(1).isNull());
}

TEST_F(ReferencesTest, OnlyABackslashSeparatesTheFileName)
{
    // The name is what follows the last backslash, so a trailing one leaves it empty. Without a
    // backslash the whole text is the name and the full name stays empty; a forward slash does not
    // count.
    const struct {
        const wchar_t *stored, *full, *name;
    } cases[] = {
        {L"a\\b\\", L"a\\b\\", L""},
        {L"dir/plan.dgn", L"", L"dir/plan.dgn"},
    };
    for (const auto& c : cases)
        reference().SetFileName(c.stored);
    readList();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto attachment = element<KaDgReferenceAttachmentHeader>(i);
        ASSERT_TRUE(attachment);
        EXPECT_EQ(attachment->getFullFileName(), cases[i].full);
        EXPECT_EQ(attachment->getFileName(), cases[i].name);
    }
}

TEST_F(ReferencesTest, AReferenceOrderKeepsItsNumbersZeroIncluded)
{
    DgnBytes bytes;
    bytes.controlBlock(false).begin(0x4219).zeros(32).bytes({'c', 'T', 'x', 'U'}).zeros(10);
    // The first 0 is an entry like the others and the list stops before the second, so 9 is left
    // out. That gives the four entries 1, 2, 0, 3, with 3 at index 3.
    bytes.bytes({1, 2, 0, 3, 0, 9}).end().endOfDesign();
    read(bytes);
    const auto order = element<KaDgReferenceOrder>(0);
    ASSERT_TRUE(order);
    ASSERT_EQ(order->getEntriesCount(), 4u);
    EXPECT_EQ(order->getEntryReferenceNumber(3), 3u);
    EXPECT_EQ(order->entry(0).reservedValue, -1);
}

// The order's entries take the handles of the attachments of their number; one without such an
// attachment gets 0.
TEST_F(ReferencesTest, AReferenceOrderFindsTheAttachmentsOfItsNumbers)
{
    for (const unsigned char number : {2, 3}) {
        CIsffReference& attachment = reference();
        attachment.SetFileNum(number);
        attachment.SetFileName(L"part.dgn");
    }
    // The saved design, up to its end, and then the order.
    std::vector<std::uint8_t> saved = savedBytes(list_);
    // Walks from element to element up to the FF FF that ends the design. Each element has a type
    // word and then a little-endian count of the words that follow, so a count of 16 steps over 4
    // + 2 * 16 = 36 bytes. The mark is cut off because elements after it would not belong to the
    // design; the appended order brings its own.
    std::size_t end = 0;
    while (saved[end] != 0xFF || saved[end + 1] != 0xFF)
        end += 4 + 2 * (saved[end + 2] | saved[end + 3] << 8);
    saved.resize(end);
    DgnBytes order;
    order.begin(0x4219)
        .zeros(32)
        .bytes({'c', 'T', 'x', 'U'})
        .zeros(10)
        .bytes({1, 2, 0, 0})
        .end()
        .endOfDesign();
    saved.insert(saved.end(), order.data().begin(), order.data().end());
    KaSmartPtr<KaStreamBuf> stream = KaMemoryStream::createNew(saved);
    bridge_->readFile(db_.get(), stream);

    // This is the attachment numbered 2, although it is the first element; the order follows both
    // attachments at index 2. Its entries are 1, 2 and 0, and only 2 has an attachment to point
    // at. Number 3 exists but the order does not name it.
    const auto second = element<KaDgReferenceAttachmentHeader>(0);
    const auto converted = element<KaDgReferenceOrder>(2);
    ASSERT_TRUE(second && converted);
    ASSERT_EQ(converted->getEntriesCount(), 3u);
    EXPECT_EQ(converted->getEntryHandle(0), 0u);
    EXPECT_EQ(converted->getEntryHandle(1), second->elementId().getHandle());
    // Without this check the line above would also pass if both handles were 0.
    EXPECT_NE(converted->getEntryHandle(1), 0u);
    EXPECT_EQ(converted->getEntryHandle(2), 0u);
}

TEST_F(ReferencesTest, DgnStoreComponentsKeepTheirSizesAndOnlyThePartsBytes)
{
    DgnBytes bytes;
    bytes.controlBlock(false).begin(0x2601).displayHeader().zeros(4);
    // Part size, the two store ids and sequence number come first; then, in this first part, total
    // size, zero part size and checksum. The part size of 3 bounds the data, so the fourth byte,
    // which only fills up the last word, is dropped.
    bytes.le32(3).le32(11).le32(12).le32(0).le32(7).le32(3).le32(0xABCD).bytes({1, 2, 3, 4}).end();
    // Sequence number 1 and a part size of 0: the total size stays 0 and the bytes 5, 6 are not
    // taken as data.
    bytes.begin(0x2601).displayHeader().zeros(4).le32(0).le32(11).le32(12).le32(1).bytes({5, 6}).end();
    read(bytes.endOfDesign());

    const auto first = element<KaDgDgnStoreComponent>(0);
    const auto second = element<KaDgDgnStoreComponent>(1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->getPartSize(), 3u);
    EXPECT_EQ(first->getDgnStoreId(), 11u);
    EXPECT_EQ(first->getAppStoreId(), 12u);
    EXPECT_EQ(first->getTotalSize(), 7u);
    EXPECT_EQ(first->getZeroPartSize(), 3u);
    EXPECT_EQ(first->getXORCheckSum(), 0xABCDu);
    EXPECT_EQ(first->getData(), (KaBinaryData{1, 2, 3}));
    EXPECT_EQ(second->getSequenceNumber(), 1u);
    EXPECT_EQ(second->getTotalSize(), 0u);
    EXPECT_TRUE(second->getData().empty());
}

} // namespace
} // namespace test
