/*
 * Builds small designs byte by byte, loads them into records, and checks what the records report
 * and what a save writes back. Several tests follow one path: a builder appends elements behind a
 * control block, loadDesign reads them, recordAt picks one by its position, and savedBytes gives
 * the file to compare. Others start from an empty record list and load its saved bytes. Font names
 * sit in the mapper and not in a design, so a test that names font 7 has to clear the name before
 * another test reads text in that font.
 */
#include "tests/isffbridge/Design.h"

#include "isffbridge/isff/Text.h"

#include "host/design/KaDgV7FontsMapper.h"

#include "common/ScopeGuard.h"
#include "tests/support/Errors.h"

#include <gtest/gtest.h>

using test::DgnBytes;
using test::loadDesign;
using test::recordAt;
using test::resultOf;
using test::savedBytes;

namespace {

using Bytes = std::vector<std::uint8_t>;

/// A 2D text at level 1 whose character and field bytes are given, padded to a word.
DgnBytes& text(DgnBytes& bytes, const Bytes& characters, std::uint8_t fields = 0,
               std::uint16_t header = 0x1101)
{
    // The calls follow the stored order: font 7 and justification 2, width, height, the angle in
    // units of 1/360000 degree, the origin, then two count bytes. This puts the characters at byte
    // 60 of the element, an offset a later test relies on.
    bytes.begin(header).displayHeader(0, 0x0203).bytes({7, 2}).int32(100).int32(200).int32(90 * 360000);
    // The count is of stored bytes, not of letters: FF FE 'A' 0 'B' 0 is counted as 6 though it
    // reads as two letters. It has to fit in one byte.
    bytes.int32(-5).int32(6).byte(static_cast<std::uint8_t>(characters.size())).byte(fields);
    for (const std::uint8_t character : characters)
        bytes.byte(character);
    // A field takes three bytes, so the first one holds 10, 11 and 12 hex.
    for (int i = 0; i < 3 * fields; ++i)
        bytes.byte(static_cast<std::uint8_t>(0x10 + i));
    return bytes.end();
}

// The end is a file offset and is itself left out. Callers pass the built size less 2 to drop the
// end mark, since a save adds padding behind it.
Bytes elementsAfterControlBlock(const Bytes& file, std::size_t end)
{
    return Bytes(file.begin() + 1538, file.begin() + static_cast<std::ptrdiff_t>(end));
}

TEST(DesignText, ReadsPlainAndWideTextWithItsFields)
{
    // The first two bytes choose the form: FF FE announces 16-bit characters, low byte first, and
    // a text without such a mark has one byte a character. The three-letter text appears with and
    // without a field because three letters and three field bytes fill whole words, while three
    // letters alone need a pad byte.
    const struct {
        Bytes stored;
        std::uint8_t fields;
        KaString text;
        bool writtenAsRead;
    } cases[] = {
        {{'H', 'i'}, 0, L"Hi", true},       {{0xFF, 0xFE, 'A', 0, 'B', 0}, 0, L"AB", true},
        {{'a', 'b', 'c'}, 1, L"abc", true}, {{'a', 'b', 'c'}, 0, L"abc", true},
        {{0xE9}, 0, L"\u00e9", true},
    };
    for (const auto& c : cases) {
        DgnBytes bytes;
        text(bytes.controlBlock(false), c.stored, c.fields).endOfDesign();
        auto design = loadDesign(bytes);
        auto& record = recordAt<CIsffText>(*design, 1);
        EXPECT_EQ(record.GetText(), c.text);
        EXPECT_EQ(record.GetFontID(), 7);
        EXPECT_EQ(record.GetJustification(), 2);
        EXPECT_EQ(record.GetCharWidth(), 100);
        EXPECT_EQ(record.GetCharHeight(), 200);
        EXPECT_EQ(record.GetOrigin(), (HN_VERTEX{-5, 6, 0}));
        // The stored angle is 90 degrees, whose sine is 1.
        EXPECT_NEAR(record.GetRotationMatrix()->m[1][0], 1, 1e-15);
        ASSERT_EQ(record.GetEdFieldCount(), c.fields);
        I_dgText::TEXT_ED_FIELD field;
        if (c.fields) {
            EXPECT_TRUE(record.GetEdFieldByIndex(0, field));
            EXPECT_EQ(field.values[2], 0x12);
        }
        // An index equal to the count is already outside, which for a text without fields is index
        // 0.
        EXPECT_FALSE(record.GetEdFieldByIndex(c.fields, field));
        // Written back, the element is the same bytes.
        if (c.writtenAsRead) {
            EXPECT_EQ(elementsAfterControlBlock(savedBytes(*design), bytes.size() - 2),
                      elementsAfterControlBlock(bytes.data(), bytes.size() - 2));
        }
    }
}

TEST(DesignText, MultiByteTextOfAnOddLengthIsKeptRaw)
{
    DgnBytes bytes;
    // Three bytes follow the mark FF FD, which cannot be split into pairs. The element still takes
    // its place in the design, so the good text after it is at index 2.
    text(bytes.controlBlock(false), {0xFF, 0xFD, 'a', 'b', 'c'});
    text(bytes, {0xFF, 0xFD, 'b', 'a'}).endOfDesign();
    auto design = loadDesign(bytes);
    ASSERT_EQ(design->size(), 3u);
    EXPECT_FALSE(design->at(1).IsKnownRecordType());
    EXPECT_EQ(recordAt<CIsffText>(*design, 2).GetText(), L"ab"); // each pair swapped
}

TEST(DesignText, MultiByteTextTakesTheCodePageOfItsFontsName)
{
    // Stored pairs are swapped: FA 93 is the Shift-JIS character 93 FA.
    DgnBytes bytes;
    text(bytes.controlBlock(false), {0xFF, 0xFD, 0xFA, 0x93, 'B', 'A'}).endOfDesign();
    const struct {
        KaString fontName;
        KaString text;
    } cases[] = {
        {L"bigfont.shx", L"\u65e5AB"},
        {L"", L"\u0093\u00faAB"},      // a font without a name reads under code page 0
        {L"plain", L"\u0093\u00faAB"}, // so does a font that is no double-byte font
    };
    // The name is shared by the whole process. The guard clears it even when an ASSERT leaves the
    // test early.
    const halvex::ScopeGuard restore([] { KaDgV7FontsMapper::setFontName(7, KaString()); });
    for (const auto& c : cases) {
        KaDgV7FontsMapper::setFontName(7, c.fontName);
        auto design = loadDesign(bytes);
        EXPECT_EQ(recordAt<CIsffText>(*design, 1).GetText(), c.text) << c.fontName.toUtf8().c_str();
    }
}

TEST(DesignText, KeepsTheStoredBytesAndPadWhileTheTextReadsTheSame)
{
    DgnBytes bytes;
    text(bytes.controlBlock(false), {0xFF, 0xFD, 0xFA, 0x93, 'B', 'A'});
    // An odd number of characters, then a pad byte that is not zero and a word the model does not hold.
    bytes.begin(0x1101).displayHeader(0, 0x0203).bytes({7, 2}).int32(100).int32(200).int32(0);
    bytes.int32(-5).int32(6).bytes({3, 0, 'a', 'b', 'c', 0x5A}).word(0x0C0D).end().endOfDesign();
    const halvex::ScopeGuard restore([] { KaDgV7FontsMapper::setFontName(7, KaString()); });
    // The same bytes read as two different texts under these names, and both readings must lead
    // back to them.
    for (const KaString& fontName : {KaString(L"bigfont.shx"), KaString()}) {
        KaDgV7FontsMapper::setFontName(7, fontName);
        auto design = loadDesign(bytes);
        auto& multiByte = recordAt<CIsffText>(*design, 1);
        auto& padded = recordAt<CIsffText>(*design, 2);
        ASSERT_EQ(padded.GetText(), L"abc");
        test::expectSameElements(savedBytes(*design), bytes);

        // A text set to what it holds is unchanged; another one takes the writer's form.
        multiByte.SetText(multiByte.GetText());
        padded.SetText(L"abd");
        const Bytes saved = savedBytes(*design);
        // The first text has 60 bytes ahead of its characters and 6 bytes of characters, so the
        // second starts 66 bytes behind the control block.
        const std::size_t paddedAt = 1538 + 66;
        EXPECT_EQ(elementsAfterControlBlock(saved, paddedAt),
                  elementsAfterControlBlock(bytes.data(), paddedAt));
        // The letters stand at 60, 61 and 62 of the element. The pad at 63 was 5A and is now zero,
        // since a changed text no longer keeps its stored bytes.
        EXPECT_EQ(saved[paddedAt + 62], 'd');
        EXPECT_EQ(saved[paddedAt + 63], 0);

        // Under another font the stored bytes would read as another text: the text is written whole.
        const KaString text = multiByte.GetText();
        multiByte.SetFontID(8);
        EXPECT_EQ(recordAt<CIsffText>(*loadDesign(savedBytes(*design)), 1).GetText(), text);
    }
}

TEST(DesignText, WritesWhatOneByteACharacterCannotHoldAsUtf16)
{
    CIsffRecordsList list;
    auto* wide = static_cast<CIsffText*>(list.Create(KaDgElement::kText, 0));
    wide->SetText(L"\u65e5x");
    auto* escaped = static_cast<CIsffText*>(list.Create(KaDgElement::kText, 0));
    // Each of these characters fits in a byte, but the bytes FF FE 21 would be taken for the mark
    // of 16-bit text when read.
    escaped->SetText(L"\u00ff\u00fe!");
    auto design = loadDesign(savedBytes(list));
    EXPECT_EQ(recordAt<CIsffText>(*design, 0).GetText(), L"\u65e5x");
    EXPECT_EQ(recordAt<CIsffText>(*design, 1).GetText(), L"\u00ff\u00fe!");

    // One byte a character would do here, but 300 is more than the count byte can hold, so the
    // save is refused instead of cutting the text.
    wide->SetText(KaString(300, L'x'));
    EXPECT_EQ(resultOf([&] { savedBytes(list); }), eInvalidInput);
}

TEST(DesignText, WritesTheFieldsItHoldsAndSetsTheLinkageBitWithOptions)
{
    CIsffRecordsList list;
    auto* record = static_cast<CIsffText*>(list.Create(KaDgElement::kText, 0));
    record->SetText(L"abc");
    EXPECT_FALSE(record->SetEdFieldCount(-1));
    ASSERT_TRUE(record->SetEdFieldCount(2));
    I_dgText::TEXT_ED_FIELD field{{1, 2, 3}};
    EXPECT_TRUE(record->SetEdFieldByIndex(1, field));
    DG_TEXT_OPTIONS options;
    options.flags = 0x1 | 0x8;
    options.distanceA = 0.6;
    options.slant = -30;
    // Setting options must also raise the attributes bit in the element's properties. The check
    // masks that one bit, so the other properties do not matter.
    record->SetTextOptions(options);
    EXPECT_EQ(record->GetProperties() & I_dgDispElemHeader::kHasAttributes,
              I_dgDispElemHeader::kHasAttributes);

    auto design = loadDesign(savedBytes(list));
    auto& back = recordAt<CIsffText>(*design, 0);
    ASSERT_EQ(back.GetEdFieldCount(), 2);
    I_dgText::TEXT_ED_FIELD read;
    back.GetEdFieldByIndex(1, read);
    EXPECT_EQ(read.values[2], 3);
    DG_TEXT_OPTIONS readOptions;
    back.GetTextOptions(readOptions);
    EXPECT_EQ(readOptions.flags, options.flags);
    EXPECT_NEAR(readOptions.distanceA, 0.6, 1e-12);
    EXPECT_NEAR(readOptions.slant, -30, 1e-12);
}

TEST(DesignText, ATextNodeTakesItsCountOfLines)
{
    DgnBytes bytes;
    // Maximum length and multipliers other than a new node's, which the stored ones must win over.
    bytes.controlBlock(false).begin(0x0701).displayHeader().words({0, 2, 9, 0x0028, 0x0003});
    bytes.int32(5).int32(7).int32(9).int32(0).int32(10).int32(20).end();
    // The bit 0x80 in the header marks a part of a complex element. The third text lacks it and
    // stays at the top level, which leaves three records: control block, node and text.
    text(bytes, {'a'}, 0, 0x1181);
    text(bytes, {'b', 'c'}, 0, 0x1181);
    text(bytes, {'d'}).endOfDesign();
    auto design = loadDesign(bytes);

    ASSERT_EQ(design->size(), 3u);
    auto& node = recordAt<CIsffTextNode>(*design, 1);
    // The second of the node's words is this count. The word 0x0028 gives the maximum length of 40
    // and 0x0003 gives font 3.
    EXPECT_EQ(node.GetStringsCount(), 2);
    EXPECT_EQ(node.GetTextNodeNumber(), 9);
    EXPECT_EQ(node.GetFontID(), 3);
    EXPECT_EQ(node.GetMaxLength(), 40);
    EXPECT_EQ(node.GetLineSpacing(), 5);
    EXPECT_EQ(node.GetLengthMultiplier(), 7);
    EXPECT_EQ(node.GetHeightMultiplier(), 9);
    EXPECT_EQ(node.GetOrigin(), (HN_VERTEX{10, 20, 0}));
    ASSERT_EQ(node.GetCount(), 2u);
    // The longest line is "bc", with two letters; the maximum length of 40 is a separate, stored
    // value.
    EXPECT_EQ(node.GetMaxUsedLength(), 2);
    EXPECT_EQ(recordAt<CIsffText>(*design, 2).GetText(), L"d");

    // Written back, the count leaves out a line that is not written.
    node.at(0).SetDeleted(true);
    auto again = loadDesign(savedBytes(*design));
    ASSERT_EQ(again->size(), 3u);
    auto& written = recordAt<CIsffTextNode>(*again, 1);
    EXPECT_EQ(written.GetStringsCount(), 1);
    EXPECT_EQ(recordAt<CIsffText>(written, 0).GetText(), L"bc");
    EXPECT_TRUE(written.at(0).isComplex());
}

TEST(DesignText, ATextNodeMadeFromAHeaderKeepsItsWordAndTakesTheNewNodesDefaults)
{
    // Both ways of construction have to fill in the same defaults, or a node read from a file and
    // one made by a caller would start out different.
    const CIsffTextNode fresh;
    const CIsffTextNode made(CRecHeader(0x0705));
    EXPECT_EQ(made.headerWord(), 0x0705);
    EXPECT_EQ(made.GetMaxLength(), 255);
    EXPECT_EQ(made.GetLengthMultiplier(), 1);
    EXPECT_EQ(made.GetHeightMultiplier(), 1);
    EXPECT_EQ(made.GetMaxLength(), fresh.GetMaxLength());
}

} // namespace
