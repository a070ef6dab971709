/*
 * Checks the conversion of multilines: symbology words, profiles, points, breaks and patterns. Two
 * tests call the converters directly on values in memory. The others save a record list that
 * begins with a design file header and read it back through bridge_, because points tied to other
 * elements are placed by a pass that finds its elements by association id. That pass may move a
 * point, erase a multiline or end the read with an error.
 */
#include "tests/isffbridge/Design.h"
#include "tests/isffbridge/convert/ConvertFixture.h"

#include "host/design/KaDgCurves.h"
#include "host/design/KaDgLinkages.h"
#include "host/design/KaDgMultiline.h"
#include "isffbridge/convert/Multilines.h"
#include "isffbridge/isff/Linkages.h"
#include "isffbridge/isff/MultiLine.h"
#include "isffbridge/isff/Shape.h"

namespace test {
namespace {

using MultilinesTest = ConvertFixture;

// A multiline of association id `id` whose second point is tied, by an association of `kind`, to
// `target`.
void addTiedMultiline(CIsffRecordsList& list, AssociationId id, int kind, AssociationId target)
{
    auto& stored = dynamic_cast<CIsffMultiLine&>(*list.Create(KaDgElement::kMultiLine, 1));
    stored.SetAssocID(id);
    stored.SetPointsCount(2);
    HN_VERTEX_A tied;
    tied.assoc.assocType = kind;
    tied.assoc.assocId = target;
    // The last argument is the kind of vertex: 0 for an absolute point, 1 for an associative one,
    // 2 for one relative to the point before it.
    stored.SetPointAt(0, HN_VERTEX_A{}, 0);
    stored.SetPointAt(1, tied, 1);
}

TEST_F(MultilinesTest, SymbologyWordsGiveTheirThirteenProperties)
{
    // All ones show the width of each field: style 3 bits, weight 5, colour 8, level 7, and nine
    // flags, 32 bits in all. In 0x05001A2B the low byte 0x2B = 5 * 8 + 3 gives weight 5 and style
    // 3, the next byte colour 26 and the top byte level 5.
    const struct {
        I_dgMultiLine::ML_LINE_SYMBOLOGY word;
        int style;
        unsigned weight, colour, level;
        bool flags;
    } cases[] = {
        {0xFFFFFFFF, 7, 31, 255, 127, true},
        {0, 0, 0, 0, 0, false},
        {0x05001A2B, 3, 5, 26, 5, false},
    };
    for (auto c : cases) {
        KaDgMultilineSymbology symbology;
        Dgn7to8::ConvertMLAttr(c.word, symbology);
        EXPECT_EQ(symbology.getLineStyleEntryId(), c.style);
        EXPECT_EQ(symbology.getLineWeight(), c.weight);
        EXPECT_EQ(symbology.getColorIndex(), c.colour);
        EXPECT_EQ(symbology.getLevelEntryId(), c.level);
        for (bool value :
             {symbology.getUseStyleFlag(), symbology.getUseWeightFlag(), symbology.getUseColorFlag(),
              symbology.getUseClassFlag(), symbology.getCustomStyleFlag(),
              symbology.getConstructionClassFlag(), symbology.getCapInArcFlag(), symbology.getCapOutArcFlag(),
              symbology.getCapLineFlag()})
            EXPECT_EQ(value, c.flags);
    }
}

TEST_F(MultilinesTest, ProfilesPointsAndBreaksComeAcrossWithRelativeAndAssociativeVertices)
{
    CIsffRecordsList list;
    list.Create(KaDgElement::kDesignFileHeader, 8);
    auto& line = dynamic_cast<CIsffLine&>(*list.Create(KaDgElement::kLine, 1));
    line.SetPointAt(0, {0, 0, 0});
    line.SetPointAt(1, {10, 0, 0});
    line.SetAssocID(9);
    auto& stored = dynamic_cast<CIsffMultiLine&>(*list.Create(KaDgElement::kMultiLine, 1));
    stored.SetLinesCount(2);
    stored.SetLineAt(0, 0x0000010A, -5);
    // Colour is the second byte of the word, here 2.
    stored.SetLineAt(1, 0x00000203, 5);
    stored.SetClosed(true);
    stored.SetPointsCount(3);
    HN_VERTEX_A first, relative, associative;
    first.x = 100, first.y = 200;
    relative.x = 1, relative.y = 2;
    associative.assoc.assocType = 1;
    associative.assoc.assocId = 9;
    // The values {0, 1, 2} put the point 1/2 of the way along the line with id 9, from (0, 0) to
    // (10, 0), hence (5, 0). The relative vertex adds its (1, 2) to the first point: (101, 202).
    associative.assoc.type1 = {0, 1, 2};
    stored.SetPointAt(0, first, 0);
    stored.SetPointAt(1, relative, 2);
    stored.SetPointAt(2, associative, 1);
    // The break array of point 0 gets its size before the break is filled in. The four values are
    // the lines mask, flags, offset and length, in that order.
    stored.SetBreaksArraySizeAt(0, 1);
    *stored.GetBreakAt(0, 0) = {0x8001, 0x0003, 3, 4};
    KaSmartPtr<KaStreamBuf> stream = KaMemoryStream::createNew(savedBytes(list));
    bridge_->readFile(db_.get(), stream);

    // The header record takes no position in the model: the line is 0 and the multiline 1.
    const auto multiline = element<KaDgMultiline>(1);
    ASSERT_TRUE(multiline);
    EXPECT_TRUE(multiline->getClosedFlag());
    ASSERT_EQ(multiline->getProfilesCount(), 2u);
    EXPECT_EQ(multiline->getProfile(0).getDistance(), -5);
    EXPECT_EQ(multiline->getProfile(1).getSymbology().getColorIndex(), 2u);
    ASSERT_EQ(multiline->getPointsCount(), 3u);
    EXPECT_EQ(multiline->getPoint(0).getPoint(), KaGePoint3d(100, 200, 0));
    EXPECT_EQ(multiline->getPoint(1).getPoint(), KaGePoint3d(101, 202, 0));
    EXPECT_EQ(multiline->getPoint(2).getPoint(), KaGePoint3d(5, 0, 0));
    ASSERT_EQ(multiline->getPoint(0).getBreaks().size(), 1u);
    const KaDgMultilineBreak& gap = multiline->getPoint(0).getBreaks()[0];
    EXPECT_EQ(gap.getLinesMask(), 0x8001u);
    EXPECT_EQ(gap.getFlags(), 3u);
    EXPECT_EQ(gap.getOffset(), 3);
    EXPECT_EQ(gap.getLength(), 4);
    EXPECT_TRUE(multiline->getPoint(1).getBreaks().empty());
}

TEST_F(MultilinesTest, TheAssociationPassErasesAMultilineWhosePointLeadsNowhere)
{
    CIsffRecordsList list;
    list.Create(KaDgElement::kDesignFileHeader, 8);
    for (const AssociationId target : {9u, 10u}) {
        // The multilines get ids 109 and 110, clear of the ids 9 and 10 they refer to. No element
        // has id 10, so the second multiline is the one erased.
        addTiedMultiline(list, target + 100, 7, target);
    }
    auto& line = dynamic_cast<CIsffLine&>(*list.Create(KaDgElement::kLine, 1));
    line.SetPointAt(0, {4, 5, 0});
    line.SetAssocID(9);
    KaSmartPtr<KaStreamBuf> stream = KaMemoryStream::createNew(savedBytes(list));
    bridge_->readFile(db_.get(), stream);

    ASSERT_EQ(activeModel()->componentCount(), 2u);
    const auto kept = element<KaDgMultiline>(0);
    ASSERT_TRUE(kept);
    // The multiline comes before its target in the file, so its point can be placed only after the
    // line has been read. Association type 7 leads to the first point of the line.
    EXPECT_EQ(kept->getPoint(1).getPoint(), KaGePoint3d(4, 5, 0));
    EXPECT_TRUE(element<KaDgLine2d>(1));
}

// An id taken first by an element of another class leads the pass to that element, which ends the
// read; one taken first by another multiline leaves that multiline's points to their own targets.
TEST_F(MultilinesTest, TheAssociationPassFailsOnAnIdThatLeadsToAnotherClass)
{
    for (const bool lineFirst : {true, false}) {
        CIsffRecordsList list;
        list.Create(KaDgElement::kDesignFileHeader, 8);
        for (const AssociationId target : {7u, 8u}) {
            auto& line = dynamic_cast<CIsffLine&>(*list.Create(KaDgElement::kLine, 1));
            line.SetPointAt(0, {double(target), 5, 0});
            // With lineFirst the lines take ids 9 and 10, so id 9, which both multilines carry,
            // already belongs to a line. Otherwise the lines have the ids 7 and 8 that the
            // multilines refer to, and the first holder of id 9 is a multiline.
            line.SetAssocID(lineFirst ? target + 2 : target);
        }
        for (const AssociationId target : {7u, 8u}) {
            addTiedMultiline(list, 9, 6, target);
        }
        // Each round reads into a new database, so nothing from the read that failed is counted in
        // the next.
        db_ = KaDgDatabase::createObject();
        KaSmartPtr<KaStreamBuf> stream = KaMemoryStream::createNew(savedBytes(list));
        if (lineFirst) {
            try {
                bridge_->readFile(db_.get(), stream);
                ADD_FAILURE() << "a multiline's id that leads to a line was read";
            } catch (const KaError& error) {
                EXPECT_EQ(error.code(), eNotThatKindOfClass);
            }
            continue;
        }
        bridge_->readFile(db_.get(), stream);
        ASSERT_EQ(activeModel()->componentCount(), 4u);
        for (const std::size_t i : {2u, 3u}) {
            const auto multiline = element<KaDgMultiline>(i);
            ASSERT_TRUE(multiline);
            // Positions 0 and 1 are the lines; multiline 2 is tied to the line with id 7 and
            // multiline 3 to that with id 8, whose first points have x = 7 and x = 8, hence i + 5.
            EXPECT_EQ(multiline->getPoint(1).getPoint(), KaGePoint3d(double(i + 5), 5, 0)) << i;
        }
    }
}

// Unlike an element's pattern, a multiline's pattern takes its bound-line values whatever its flags say.
TEST_F(MultilinesTest, PatternsTakeTheirBoundLinesWithoutTheFlag)
{
    CIsffRecordsList list;
    auto& stored = dynamic_cast<CIsffMultiLine&>(*list.Create(KaDgElement::kMultiLine, 1));
    // None of these flag values contains 0x8000, the bit that an element's own pattern needs for
    // its bound lines.
    constexpr I_dgPatternAttrib::FLAGS kLinear = 0x1, kSymbol = 0x20, kCross = 0x5;
    const I_dgPatternAttrib::FLAGS kinds[] = {kLinear, kSymbol, kCross};
    stored.SetPatternsCount(std::size(kinds));
    for (unsigned char i = 0; i < static_cast<unsigned char>(std::size(kinds)); ++i) {
        auto& pattern = dynamic_cast<CPatternAttrib&>(*stored.GetPatternAttribAt(i));
        pattern.SetFlags(kinds[i]);
        // The high byte, 0x34, becomes the first bound line and the low byte, 0x12, the second.
        // The changed id does not affect the lookup: all three patterns are still found under
        // kDgPatternLinkageId.
        pattern.userId = 0x3412;
    }
    Dgn7to8::DG7Context context(&list);
    KaArray<KaString> names;
    bool hasPatterns = false;
    const KaSmartPtr<KaDgElement> multiline =
        Dgn7to8::ConvertMultiLine(&context, &stored, names, hasPatterns);

    KaArray<KaRxObjectPtr> linkages;
    ASSERT_EQ(multiline->getLinkages(kDgPatternLinkageId, linkages), std::size(kinds));
    for (const KaRxObjectPtr& object : linkages) {
        const auto pattern = kaQuery<KaDgPatternLinkage>(object);
        ASSERT_TRUE(pattern);
        EXPECT_EQ(pattern->getFirstBoundLine(), 0x34u);
        EXPECT_EQ(pattern->getSecondBoundLine(), 0x12u);
    }
}

} // namespace
} // namespace test
