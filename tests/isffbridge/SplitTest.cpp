/*
 * Checks what happens when a cell is too long to be saved as one element. Saving replaces such a
 * cell by one that holds shared cell instances, and puts its children, block by block, into shared
 * cell definitions at the end of the design. The tests build oversize cells in memory, save and
 * load them, and compare names, counts, ranges and child order. The steps behind this are also
 * tested alone: planning the blocks, making unused names and copying a cell into a definition.
 */
#include "tests/isffbridge/Design.h"

#include "isffbridge/isff/Cell.h"
#include "isffbridge/isff/CellNameMap.h"
#include "isffbridge/isff/Shape.h"

#include <gtest/gtest.h>

using test::loadDesign;
using test::recordAt;
using test::savedBytes;

namespace {

// Counts lines at any depth by calling itself on the children of each record. A record without a
// child list gives a null pointer and ends that branch, so the total does not depend on how the
// lines were spread over definitions.
std::size_t linesBelow(CIsffRecordsList& list)
{
    std::size_t lines = 0;
    for (const auto& record : list) {
        lines += record->GetType() == KaDgElement::kLine;
        if (auto* children = dynamic_cast<CIsffRecordsList*>(record->GetSubRecordsList()))
            lines += linesBelow(*children);
    }
    return lines;
}

TEST(DesignSplitting, ACellTooLongForOneElementBecomesSharedCells)
{
    CIsffRecordsList list;
    list.Create(KaDgElement::kDesignFileHeader, 8);
    auto* cell = static_cast<CIsffCellInst*>(list.Create(KaDgElement::kCellHeader, 0));
    cell->SetName(L"BIG");
    cell->SetGGroup(7);
    cell->getAttribData()->CreateDMRSAttrib()->words[0] = 0x1234;
    cell->SetProperties(cell->GetProperties() | CDispHeader::kHasAttributes);
    for (int i = 0; i < 2000; ++i)
        static_cast<CIsffLine*>(cell->Create(KaDgElement::kLine, 0))->SetPointAt(1, {double(i), 1, 0});
    // Makes sure the cell really passes the limit; otherwise the save would keep it whole and the
    // checks below would have nothing to look at.
    EXPECT_GE(I_dgLibraryObject.GetLength(static_cast<I_dgRecHeader*>(cell)),
              I_dgLibraryImpl::m_ulMaxEntitySize);

    auto design = loadDesign(savedBytes(list));
    // The cell of shared cells, then the definitions at the end.
    ASSERT_EQ(design->size(), 4u);
    auto& replacement = recordAt<CIsffCellInst>(*design, 1);
    // The name is filled up to six characters with leading blanks, while the definitions add a
    // block number to the bare name: BIG0, BIG1.
    EXPECT_EQ(replacement.GetName(), L"   BIG");
    // The replacement has the cell's linkages and no others.
    EXPECT_EQ(replacement.GetGGroup(), 7);
    EXPECT_EQ(replacement.GetFillColor(), -1);
    AssociationId id;
    EXPECT_FALSE(replacement.GetAssocID(id));
    ASSERT_EQ(replacement.getAttribData()->size(), 1u);
    ASSERT_TRUE(replacement.getAttribData()->at(0)->IsDMRSLinkage());
    EXPECT_EQ(static_cast<CDMRSAttrib*>(replacement.getAttribData()->at(0))->words[0], 0x1234);
    ASSERT_EQ(replacement.GetCount(), 2u);
    auto& first = recordAt<CIsffSharedCellInst>(replacement, 0);
    auto& firstDefinition = recordAt<CIsffSharedCellDef>(*design, 2);
    EXPECT_EQ(first.GetName(), firstDefinition.GetName());
    EXPECT_EQ(first.GetName(), L"BIG0");
    EXPECT_EQ(recordAt<CIsffSharedCellDef>(*design, 3).GetName(), L"BIG1");
    EXPECT_EQ(linesBelow(*design), 2000u);
    // Its children stay within the limit; the definition's own fields come on top.
    EXPECT_LT(I_dgLibraryObject.GetLength(static_cast<I_dgRecHeader*>(&firstDefinition)),
              I_dgLibraryImpl::m_ulMaxEntitySize + 200);
    // Line i has x = i, so the second definition's first line must carry the number of lines in
    // the first one. A gap, repeat or change of order at the border would break this.
    EXPECT_EQ(recordAt<CIsffLine>(recordAt<CIsffSharedCellDef>(*design, 3), 0).GetPointAt(1).x,
              double(firstDefinition.GetCount()));
}

TEST(DesignSplitting, ABlockOfElementsWithoutARangeKeepsADefinitionsOwnRange)
{
    // Elements kept raw have no range: their block's definition cannot take one from them.
    CIsffRecordsList list;
    list.Create(KaDgElement::kDesignFileHeader, 8);
    auto* cell = static_cast<CIsffCellInst*>(list.Create(KaDgElement::kCellHeader, 0));
    cell->SetName(L"RAW");
    for (int i = 0; i < 110; ++i) {
        // The first byte of each block of data is its number, which lets the last check find a
        // given element again.
        auto* raw = static_cast<CIsffUnknown*>(cell->Create(static_cast<KaDgElement::ElementTypes>(42), 1));
        // 110 elements of 1000 bytes pass the limit together, so the raw elements fill the first
        // definition and run over into the second, where the line joins them.
        raw->setData(KaBinaryData(1000, static_cast<std::uint8_t>(i)));
    }
    auto* line = static_cast<CIsffLine*>(cell->Create(KaDgElement::kLine, 0));
    line->SetRange({-5, -6, 0}, {7, 8, 0});

    auto design = loadDesign(savedBytes(list));
    ASSERT_EQ(design->size(), 4u);
    auto& rawOnly = recordAt<CIsffSharedCellDef>(*design, 2);
    HN_VERTEX low, high;
    rawOnly.GetRange(low, high);
    EXPECT_EQ(low, HN_VERTEX{});
    EXPECT_EQ(high, HN_VERTEX{});
    auto& withLine = recordAt<CIsffSharedCellDef>(*design, 3);
    withLine.GetCellRange(low, high);
    EXPECT_EQ(low, (HN_VERTEX{-5, -6, 0}));
    EXPECT_EQ(high, (HN_VERTEX{7, 8, 0}));
    EXPECT_EQ(rawOnly.GetCount() + withLine.GetCount(), 111u);
    // The line is the last child, so the one before it is the last raw element, number 109.
    EXPECT_EQ(recordAt<CIsffUnknown>(withLine, withLine.GetCount() - 2).data()[0], 109);
}

TEST(DesignSplitting, ACellLongerThanItsLengthWordCountsIsSplitInBlocks)
{
    // Five cells of about 40,000 bytes (768 lines of 52 bytes): 200,000 bytes in all, past the 131,070
    // bytes that the cell's length word can count.
    CIsffRecordsList list;
    list.Create(KaDgElement::kDesignFileHeader, 8);
    auto* cell = static_cast<CIsffCellInst*>(list.Create(KaDgElement::kCellHeader, 0));
    cell->SetName(L"HUGE");
    for (int child = 0; child < 5; ++child) {
        auto* part = cell->Create(KaDgElement::kCellHeader, 0);
        for (int i = 0; i < 768; ++i)
            part->GetSubRecordsList()->Create(KaDgElement::kLine, 0);
    }
    // The length is reported in full and does not wrap at what the length word can hold; the
    // choice to split depends on that.
    EXPECT_GT(I_dgLibraryObject.GetLength(static_cast<I_dgRecHeader*>(cell)), 200000u);

    auto design = loadDesign(savedBytes(list));
    ASSERT_EQ(design->size(), 5u);
    // Two children take about 80,000 bytes and fit in a block, while a third would bring it to
    // 120,000. Five children thus become blocks of 2, 2 and 1, each with one instance in the
    // replacement.
    EXPECT_EQ(recordAt<CIsffCellInst>(*design, 1).GetCount(), 3u);
    for (const auto& [at, children] : {std::pair{2, 2u}, std::pair{3, 2u}, std::pair{4, 1u}})
        EXPECT_EQ(recordAt<CIsffSharedCellDef>(*design, at).GetCount(), children) << at;
    EXPECT_EQ(linesBelow(*design), 5u * 768);
}

TEST(DesignSplitting, ACellTooLongInsideAnotherIsSplitToo)
{
    CIsffRecordsList list;
    list.Create(KaDgElement::kDesignFileHeader, 8);
    auto* outer = static_cast<CIsffCellInst*>(list.Create(KaDgElement::kCellHeader, 0));
    outer->SetName(L"OUTER");
    outer->Create(KaDgElement::kLine, 0);
    auto* inner = static_cast<CIsffCellInst*>(outer->Create(KaDgElement::kCellHeader, 0));
    inner->SetName(L"BIG");
    for (int i = 0; i < 2000; ++i)
        inner->Create(KaDgElement::kLine, 0);

    auto design = loadDesign(savedBytes(list));
    // The outer cell is split into a block of the line and one of the inner cell, and the inner cell,
    // written in its block's definition, is split in turn; the definitions come last, in that order.
    ASSERT_EQ(design->size(), 6u);
    auto& holder = recordAt<CIsffSharedCellDef>(*design, 3);
    EXPECT_EQ(holder.GetName(), L"OUTER1");
    ASSERT_EQ(holder.GetCount(), 1u);
    auto& replacement = recordAt<CIsffCellInst>(holder, 0);
    EXPECT_EQ(replacement.GetName(), L"   BIG");
    ASSERT_EQ(replacement.GetCount(), 2u);
    EXPECT_EQ(recordAt<CIsffSharedCellInst>(replacement, 0).GetName(), L"BIG0");
    EXPECT_EQ(recordAt<CIsffSharedCellDef>(*design, 5).GetName(), L"BIG1");
    EXPECT_EQ(linesBelow(*design), 2001u);
}

TEST(DesignSplitting, BlocksStayWithinTheLimitAndOversizeChildrenStandAlone)
{
    const auto plan = [](std::initializer_list<int> lineCounts) {
        CIsffRecordsList children;
        for (const int lines : lineCounts) {
            auto* child = static_cast<CIsffCellInst*>(children.Create(KaDgElement::kCellHeader, 0));
            for (int i = 0; i < lines; ++i)
                child->Create(KaDgElement::kLine, 0);
        }
        unsigned count = 0;
        unsigned* ends = nullptr;
        // The call allocates the array of block ends and the caller has to release it with
        // delete[], so the values are copied out first.
        EXPECT_TRUE(I_dgLibraryObject.QuerySplitBlock(&children, count, &ends));
        std::vector<unsigned> result(ends, ends + count);
        delete[] ends;
        return result;
    };
    // 52 bytes a line; a cell of 700 lines takes about 36,500 bytes, one of 2000 lines about 104,000.
    EXPECT_EQ(plan({700, 700, 700, 700, 700}), (std::vector<unsigned>{2, 4, 5}));
    // The large child is over the limit by itself. It still gets a block, and the small ones on
    // either side are not added to it.
    EXPECT_EQ(plan({1, 2000, 1}), (std::vector<unsigned>{1, 2, 3}));
}

TEST(DesignSplitting, TemporaryNamesAvoidTheNamesInUse)
{
    CIsffRecordsList list;
    // Stored names come back padded with blanks: "CEL10 ", "   AB0".
    for (const wchar_t* used : {L"CELL10", L"CEL10", L"AB0"})
        static_cast<CIsffCellInst*>(list.Create(KaDgElement::kCellHeader, 0))->SetName(used);
    // The map takes the names in use from the list, so the cells have to be there before it is
    // built.
    DPCellNameMap names(&list);
    const auto made = [&](const char* from) {
        // Six characters and the terminating zero.
        char name[7];
        names.GenerateTempCellName(from, name);
        return std::string(name);
    };
    // CELL10 is taken, so the counter moves on to 1. The next two calls show that a generated name
    // counts as used from then on.
    EXPECT_EQ(made("CELL1"), "CELL11");
    EXPECT_EQ(made("CELL1"), "CELL12");
    EXPECT_EQ(made("CELL1"), "CELL13");
    // Each call counts from 0 again; names are taken from a stored name's padded form.
    EXPECT_EQ(made("AB CD"), "AB1");
    EXPECT_EQ(made("CEL1  "), "CEL11");
    // Leading blanks are skipped, and both AB0 and the AB1 made above are taken.
    EXPECT_EQ(made("   AB "), "AB2");

    // Letters map to 0 to 25 whatever their case. Digits from 1 on map to 25 plus their value, and
    // 0 shares the bucket of 1, since 25 already belongs to Z. The other characters tried here go
    // to 36.
    const std::pair<char, unsigned> buckets[] = {{'a', 0},  {'Z', 25}, {'0', 26}, {'1', 26},
                                                 {'2', 27}, {'9', 34}, {'$', 36}, {' ', 36}};
    for (const auto& [first, bucket] : buckets)
        EXPECT_EQ(names.MapCellNameIndex(first), bucket) << first;
}

TEST(DesignSplitting, SharedCellDefinitionsAreExactCopies)
{
    CIsffRecordsList list;
    auto* cell = static_cast<CIsffCellInst*>(list.Create(KaDgElement::kCellHeader, 0));
    cell->SetName(L"DOOR");
    cell->SetLevel(4);
    auto* line = static_cast<CIsffLine*>(cell->Create(KaDgElement::kLine, 0));
    line->SetPointAt(1, {123456.5, -7, 0});
    line->SetRange({-1, -2, 0}, {9, 8, 0});
    // Only a cell can become a definition: a line gives null and leaves the list as it was.
    EXPECT_EQ(list.AddSharedCellDefinition(line), nullptr);
    ASSERT_EQ(list.size(), 1u);

    auto* definition = dynamic_cast<CIsffSharedCellDef*>(list.AddSharedCellDefinition(cell));
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(definition->GetName(), L"DOOR"); // without the blanks of its stored form
    ASSERT_EQ(definition->GetCount(), 1u);
    EXPECT_EQ(recordAt<CIsffLine>(*definition, 0).GetPointAt(1), (HN_VERTEX{123456.5, -7, 0}));
    HN_VERTEX low, high;
    definition->GetCellRange(low, high);
    // The line's end at x = 123456.5 lies far outside this range, so the definition takes the
    // range stored in its child and does not work it out from the points.
    EXPECT_EQ(low, (HN_VERTEX{-1, -2, 0}));
    EXPECT_EQ(high, (HN_VERTEX{9, 8, 0}));
    // Level n sets bit n - 1: the cell's level 4 gives bit 3, and the line, whose level was not
    // set, adds bit 0.
    EXPECT_EQ(definition->GetLevelsUsed(), (1l << 3) | 1l);
}

} // namespace
