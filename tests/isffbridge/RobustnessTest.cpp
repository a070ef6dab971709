/*
 * Feeds shortened, damaged and inconsistent designs to the loader and saves whatever it accepts.
 * The inputs come from one design that mixes many element kinds and nesting depths, and from a
 * hand-built one whose elements contradict their own counts. A load or save may fail, but only
 * with the error codes the tests list. Elements that cannot be understood are expected to stay in
 * place as unknown records, so that their neighbours are read the same way after a save.
 */
#include "tests/isffbridge/Design.h"

#include "isffbridge/isff/BSplineCurve.h"
#include "isffbridge/isff/Cell.h"
#include "isffbridge/isff/Dimension.h"
#include "isffbridge/isff/Levels.h"
#include "isffbridge/isff/MultiLine.h"
#include "isffbridge/isff/Reference.h"
#include "isffbridge/isff/Settings.h"
#include "isffbridge/isff/Shape.h"
#include "isffbridge/isff/TagSet.h"
#include "isffbridge/isff/Text.h"

#include "tests/support/Errors.h"

#include <gtest/gtest.h>

using test::resultOf;

namespace {

/// A design with an element of most kinds, several of them nested.
std::vector<std::uint8_t> richDesign()
{
    CIsffRecordsList list;
    static_cast<CIsffSettings*>(list.Create(KaDgElement::kDesignFileHeader, 8))->Set3D(true);
    auto* levels = static_cast<CIsffNamedLevel*>(list.Create(KaDgElement::kTableEntry, 6));
    // Counts are set before the entries they cover, here and for the spline, the multiline and the
    // dimension below, because the indexed setters address entries that the count has made.
    levels->SetLevelsCount(2);
    levels->SetNameOfLevelAt(1, L"WALLS");
    auto* cell = static_cast<CIsffCellInst*>(list.Create(KaDgElement::kCellHeader, 0));
    auto* node = static_cast<CIsffTextNode*>(cell->Create(KaDgElement::kTextNode, 0));
    static_cast<CIsffText*>(node->Create(KaDgElement::kText, 0))->SetText(L"first line");
    // Characters that do not fit in one byte, so the design also holds text in a wide form next to
    // the plain line above.
    static_cast<CIsffText*>(node->Create(KaDgElement::kText, 0))->SetText(L"\u65e5\u672c");
    auto* chain = cell->Create(KaDgElement::kComplexString, 0);
    // The chain keeps its parts in a list of its own; they are created through that list and so
    // lie two levels below the design.
    auto* parts = dynamic_cast<CIsffRecordsList*>(chain->GetSubRecordsList());
    static_cast<CIsffShape*>(parts->Create(KaDgElement::kLineString, 0))->SetPointAt(1, {5, 6, 7});
    parts->Create(KaDgElement::kEllipse, 0);
    auto* spline = static_cast<CIsffBSplineCurve*>(list.Create(KaDgElement::kBSplineCurve, 0));
    spline->SetPolesCount(3);
    spline->SetKnotsCount(2);
    spline->SetRational(true);
    spline->SetWeightsCount(3);
    static_cast<CIsffTag*>(list.Create(KaDgElement::kTag, 1))->SetString(L"value");
    static_cast<CIsffTagSet*>(list.Create(KaDgElement::kTableEntry, 24))->SetTagDefinitionsCount(1);
    static_cast<CIsffReference*>(list.Create(KaDgElement::kTableEntry, 5))->SetFileName(L"site.dgn");
    list.Create(KaDgElement::kLine, 0)->SetLevel(3);
    list.Create(KaDgElement::kCone, 0);
    auto* multiline = static_cast<CIsffMultiLine*>(list.Create(KaDgElement::kMultiLine, 0));
    multiline->SetPointsCount(2);
    multiline->SetLinesCount(1);
    multiline->SetLineAt(0, 0x00810000, 5);
    multiline->CreateCustomStyle(0)->SetScaleFactor(2);
    multiline->CreateCustomStyle(0)->SetFlags(I_dgCustStyleAttrib::kScaleFactor);
    multiline->SetBreaksArraySizeAt(1, 1);
    multiline->SetPatternsCount(1);
    auto* dimension = static_cast<CIsffDimension*>(list.Create(KaDgElement::kDimension, 0));
    dimension->SetPointsCount(1);
    I_dgDimension::CUSTOM_STRINGS texts;
    texts.strings[0] = L"1.5";
    dimension->SetCustomTextStringsAt(0, texts);
    dimension->SetPointAt(0, HN_VERTEX_A(), 1u << 2);
    I_dgDimension::OPTIONS options;
    // Two optional blocks are marked as present, which gives the cuts and damaged bytes below more
    // variable-length data to hit.
    options.present = I_dgDimension::kTolerance | I_dgDimension::kTerminators;
    dimension->SetOptions(options);
    return test::savedBytes(list);
}

TEST(DesignRobustness, EveryTruncationOfARichDesignLoadsWhatItHoldsOrFailsAsDocumented)
{
    const std::vector<std::uint8_t> bytes = richDesign();
    // Only top-level records count: the file header and ten others. The text node, its texts and
    // the chain with its parts are inside the cell.
    ASSERT_EQ(test::loadDesign(bytes)->size(), 11u);
    // Runs from the empty input up to and including the whole design.
    for (std::size_t length = 0; length <= bytes.size(); ++length) {
        const std::vector<std::uint8_t> cut(bytes.begin(),
                                            bytes.begin() + static_cast<std::ptrdiff_t>(length));
        // Loading may throw, which the catch turns into a code, and saving a design that did load
        // may fail too, which resultOf reports. Both end up in the same variable for one check.
        KaResult result = eOk;
        try {
            auto design = test::loadDesign(cut);
            result = resultOf([&] { test::savedBytes(*design); });
        } catch (const KaError& error) {
            result = error.code();
        }
        EXPECT_TRUE(result == eOk || result == eInvalidInput) << length;
    }
}

TEST(DesignRobustness, ADamagedElementIsKeptSoThatTheSavedDesignReadsTheSame)
{
    // A surface without boundaries, a line string whose count passes its end, a boundary element of no
    // surface, and a surface too short for its display header. Dropping the damaged line string would
    // bring the boundary element next to the surface, which would take it when the save is read.
    test::DgnBytes bytes;
    bytes.controlBlock(true);
    bytes.begin(0x1801).displayHeader().int32(9).words({0x0041, 0, 0, 0, 0xB201, 0, 0, 0, 0}).end();
    // Claims 30000 points but carries the coordinates of two, so it cannot be read as a line
    // string.
    bytes.lineString(4, 1, 30000, {1, 1, 1, 2, 2, 2});
    bytes.begin(0x1901).displayHeader().words({1, 1}).int32(5).int32(6).end();
    bytes.begin(0x1801).end();
    bytes.line(2, {1, 1, 1, 2, 2, 2}).endOfDesign();
    // Lists type and known flag in order, so a dropped, moved or absorbed element shows up as a
    // difference.
    const auto kinds = [](const CIsffRecordsList& list) {
        std::vector<std::pair<unsigned, bool>> found;
        for (const auto& record : list)
            found.emplace_back(record->GetType(), record->IsKnownRecordType());
        return found;
    };
    // The type is the high byte of the element's first word: 0x1801 gives 24 and 0x1901 gives 25.
    // Type 24 appears once as known and once as unknown, because the second one ends before its
    // display header.
    const std::vector<std::pair<unsigned, bool>> expected = {{9, true},   {24, true},  {4, false},
                                                             {25, false}, {24, false}, {3, true}};

    auto design = test::loadDesign(bytes);
    EXPECT_EQ(kinds(*design), expected);
    const std::vector<std::uint8_t> saved = test::savedBytes(*design);
    test::expectSameElements(saved, bytes);
    auto again = test::loadDesign(saved);
    EXPECT_EQ(kinds(*again), expected);
    // A second save must give identical bytes, so repeated loading and saving does not drift.
    EXPECT_EQ(test::savedBytes(*again), saved);
}

TEST(DesignRobustness, DamagedBytesNeverLeaveTheDocumentedErrors)
{
    const std::vector<std::uint8_t> bytes = richDesign();
    // A step of 3 keeps the run short and still lands on even and odd offsets in turn, so both the
    // low and the high bytes of 16-bit words are hit.
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        for (const std::uint8_t value : {0x00, 0xFF, 0x7F}) {
            std::vector<std::uint8_t> damaged = bytes;
            damaged[at] = value;
            // Load and save share one call, so an error from either is checked. Damage may also
            // end in eNotImplemented, which a mere cut may not.
            const KaResult result = resultOf([&] { test::savedBytes(*test::loadDesign(damaged)); });
            EXPECT_TRUE(result == eOk || result == eInvalidInput || result == eNotImplemented) << at;
        }
    }
}

} // namespace
