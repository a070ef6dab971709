/*
 * Checks how the linkages attached to a line are carried over, by three routes. LinkagesTest
 * writes linkage words into raw design bytes and reads them. RecordLinkagesTest skips the file:
 * add() puts a linkage on the current record_, convert() runs ConvertAttributes on it, and only()
 * picks the result from the new line. The last test saves a whole record list and reads it back,
 * because cell names are resolved after the elements have been read.
 */
#include "tests/isffbridge/Design.h"
#include "tests/isffbridge/convert/ConvertFixture.h"
#include "tests/support/Errors.h"

#include "host/design/KaDgTables.h"
#include "isffbridge/isff/Cell.h"
#include "isffbridge/isff/Shape.h"

#include "host/design/KaDgCurves.h"
#include "host/design/KaDgLinkages.h"
#include "isffbridge/convert/Dispatch.h"
#include "isffbridge/convert/Linkages.h"
#include "isffbridge/isff/Linkages.h"
#include "isffbridge/isff/RecordsList.h"

namespace test {
namespace {

using LinkagesTest = ConvertFixture;

constexpr std::uint16_t kHasLinkages = 0x0800;

// Each linkage starts with a word whose low byte counts the words after it, followed by its id:
// 0x1007 means seven more words, id included. The caller must keep these counts right.
DgnBytes lineWithLinkages(std::initializer_list<std::uint16_t> linkageWords)
{
    return ConvertFixture::design(false, [&](DgnBytes& bytes) {
        bytes.begin(0x0301).displayHeader(kHasLinkages).int32(1).int32(2).int32(3).int32(4);
        bytes.linkages().words(linkageWords).end();
    });
}

// Gives empty data unless exactly one linkage has the id, so a missing one and a duplicate both
// fail a comparison with expected bytes.
KaBinaryData binaryLinkage(const KaDgElement& element, unsigned short id)
{
    KaArray<KaRxObjectPtr> found;
    if (element.getLinkages(id, found) != 1)
        return {};
    return kaCast<KaDgBinaryLinkage>(found[0])->data();
}

TEST_F(LinkagesTest, FillRawAndStrippedLinkagesInFileOrder)
{
    // The first 21038 linkage has data words 1 to 6; the first four make up the 8 header bytes,
    // which leaves 5 and 6, low byte first: {5, 0, 6, 0}. The last one has 4 bytes and is dropped,
    // so one linkage is found under 21038 and three are left in all.
    read(lineWithLinkages({
        0x1007, 65,    0x0001, 0x0802, 5, 0, 0, 0, // fill colour 5
        0x1007, 21038, 1,      2,      3, 4, 5, 6, // 12 bytes, of which the first 8 are a header
        0x1003, 45086, 0x0201, 0x0403,             // kept as it stands
        0x1003, 21038, 7,      8,                  // too short to hold its header: dropped
    }));
    const auto line = element<KaDgLine2d>(0);
    ASSERT_TRUE(line);
    KaArray<KaRxObjectPtr> fills;
    ASSERT_EQ(line->getLinkages(65, fills), 1u);
    EXPECT_EQ(kaCast<KaDgFillColorLinkage>(fills[0])->getColorIndex(), 5);
    EXPECT_EQ(binaryLinkage(*line, 21038), (KaBinaryData{5, 0, 6, 0}));
    EXPECT_EQ(binaryLinkage(*line, 45086), (KaBinaryData{1, 2, 3, 4}));
    EXPECT_EQ(line->linkageCount(), 3u);
}

// A stripped linkage without a byte has no header to lose: the design cannot be read.
TEST_F(LinkagesTest, StrippedLinkageWithoutBytesFailsTheRead)
{
    // The count of 1 covers the id alone. Four bytes of data, as in the test above, lose just the
    // linkage; none at all ends the whole read.
    EXPECT_EQ(resultOf([&] { read(lineWithLinkages({0x1001, 21038})); }), eInvalidIndex);
}

TEST_F(LinkagesTest, ElementWithoutLinkagesGetsNone)
{
    read(design(false, [](DgnBytes& bytes) { bytes.line(1, {0, 0, 1, 1}); }));
    EXPECT_EQ(element<KaDgLine2d>(0)->linkageCount(), 0u);
}

// Linkages put on a line record in memory, converted onto a new line.
class RecordLinkagesTest : public ConvertFixture {
protected:
    // Works on whichever record record_ points to at the time. The reference is taken before the
    // move, which leaves the local pointer null while the linkage itself stays where it is, so the
    // caller can go on filling it in.
    template <class Linkage>
    Linkage& add(std::uint8_t flags, std::uint16_t userId)
    {
        auto linkage = std::make_unique<Linkage>(flags, std::uint8_t{0}, userId);
        Linkage& added = *linkage;
        record_->GetElemHeaderItf()->GetDispElemHeaderItf()->getAttribData()->append(std::move(linkage));
        return added;
    }

    // Starts from a new line on each call, so one record can be converted repeatedly; what
    // context_ gathers adds up across the calls.
    KaSmartPtr<KaDgElement> convert()
    {
        KaSmartPtr<KaDgElement> line = Dgn7to8::newElement<KaDgLine2d>();
        Dgn7to8::ConvertAttributes(&context_, record_, line);
        return line;
    }

    template <class T>
    static KaSmartPtr<T> only(const KaDgElement& element, unsigned short id)
    {
        KaArray<KaRxObjectPtr> found;
        return element.getLinkages(id, found) == 1 ? kaQuery<T>(found[0]) : nullptr;
    }

    // Members are initialised in declaration order, and both record_ and context_ need list_, so
    // it has to stay first.
    CIsffRecordsList list_;
    I_dgRecHeader* record_ = list_.Create(KaDgElement::kLine, 1);
    Dgn7to8::DG7Context context_{&list_};
};

constexpr std::uint8_t kUser = CBaseAttrib::kUserLinkage;

TEST_F(RecordLinkagesTest, PatternsTakeTheKindTheirFlagsCallFor)
{
    constexpr std::uint16_t kSpace1 = 0x1, kSpace2 = 0x4, kSymbol = 0x20, kRotation = 0x800,
                            kBoundLines = 0x8000;
    // The two rotations are the same quarter turn about z and differ in m[2][2]: 0 is read as a 2D
    // matrix, 1 as a 3D rotation, whose quaternion has w = cos(45 degrees) = sqrt(0.5).
    DG_TRANSFORM planar, spatial;
    planar.m[0][0] = 0, planar.m[0][1] = -1, planar.m[1][0] = 1, planar.m[1][1] = 0, planar.m[2][2] = 0;
    spatial = planar;
    spatial.m[2][2] = 1;
    KaGeMatrix2d quarterTurn;
    quarterTurn(0, 0) = 0, quarterTurn(0, 1) = -1, quarterTurn(1, 0) = 1, quarterTurn(1, 1) = 0;
    // The symbol flag gives a symbol pattern, both spacing flags a cross pattern, the first
    // spacing alone a linear one and the second alone a proxy. Rotation and bound-line flags do
    // not change the kind.
    const struct {
        std::uint16_t flags;
        const DG_TRANSFORM& rotation;
        KaRxClass* (*kind)();
    } cases[] = {
        {kSymbol | kRotation, planar, &KaDgSymbolPatternLinkage::desc},
        {kSpace1 | kSpace2 | kRotation | kBoundLines, spatial, &KaDgCrossPatternLinkage::desc},
        {kSpace1, planar, &KaDgLinearPatternLinkage::desc},
        {kSpace2 | kRotation | kBoundLines, planar, &KaDgProxyPatternLinkage::desc},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        // A new record for each case: a second pattern on the same one would make only() return
        // null.
        record_ = list_.Create(KaDgElement::kLine, 1);
        auto& stored = add<CPatternAttrib>(kUser, kPatternLinkage);
        stored.SetFlags(c.flags);
        stored.SetSpace1(3), stored.SetSpace2(4);
        stored.SetRotation(c.rotation);
        stored.SetCellName(L"DOOR");
        const auto pattern = only<KaDgPatternLinkage>(*convert(), kDgPatternLinkageId);
        ASSERT_TRUE(pattern);
        EXPECT_EQ(pattern->isA(), c.kind());
        // The linear case stores a quarter turn too, but without the rotation flag it is ignored.
        if (!(c.flags & kRotation))
            EXPECT_EQ(pattern->getRotation2d(), KaGeMatrix2d());
        else if (c.rotation.m[2][2] == 0)
            EXPECT_EQ(pattern->getRotation2d(), quarterTurn);
        else
            EXPECT_NEAR(pattern->getRotation3d().w, std::sqrt(0.5), 1e-12);
        // The bound-line values are the stored user id's bytes, high first, and only when the flags
        // say so.
        EXPECT_EQ(pattern->getFirstBoundLine(), (c.flags & kBoundLines) ? kPatternLinkage >> 8 : 0);
        EXPECT_EQ(pattern->getSecondBoundLine(), (c.flags & kBoundLines) ? kPatternLinkage & 0xFF : 0);
    }
    EXPECT_EQ(context_.getSymbolPatternItemCount(), 1u); // only the symbol pattern names its cell
}

TEST_F(RecordLinkagesTest, DatabaseLinksReadTheirKeyByTheReversedMode)
{
    // The words give the bytes 05 00 34 12. The key takes the low word plus one byte of the high
    // word: 0x34 normally, 0x12 in reversed mode. The other byte is the remaining one.
    auto& stored = add<CDMRSAttrib>(0, 7);
    stored.words[0] = 0x0005, stored.words[1] = 0x1234;
    // A link that the reader makes up for an element without one is not carried.
    record_->GetElemHeaderItf()->GetDispElemHeaderItf()->getAttribData()->CreateDMRSAttrib();
    for (const bool reversed : {false, true}) {
        KaDgDMRSLinkage::setReversedMode(reversed);
        const KaSmartPtr<KaDgElement> line = convert();
        // The mode is static, so it is reset before the assertions, where a failed ASSERT_TRUE
        // would leave the test and pass the mode on to later ones. The key still reads as reversed
        // afterwards, so it is settled during conversion.
        KaDgDMRSLinkage::setReversedMode(false);
        EXPECT_EQ(line->linkageCount(), 1u);
        const auto link = only<KaDgDMRSLinkage>(*line, 7);
        ASSERT_TRUE(link);
        EXPECT_EQ(link->getKey(), reversed ? 0x120005u : 0x340005u);
        EXPECT_EQ(link->getRemainingByte(), reversed ? 0x34 : 0x12);
    }
}

TEST_F(RecordLinkagesTest, CustomStylesSetTheStyleAndItsModifications)
{
    context_.addLineStyleAssociation(7, 8);
    const struct {
        unsigned styleId;
        CCustStyleAttrib::FLAGS flags;
        std::int32_t style;
        bool modified;
    } cases[] = {
        {0x01000007, 0x1 | 0x10, 8, true}, // the id keeps its low 24 bits
        {7, 0, 8, false},
        {9, 0x1, 0, false}, // a style the design does not name changes nothing
    };
    for (const auto& c : cases) {
        record_ = list_.Create(KaDgElement::kLine, 1);
        auto& stored = add<CCustStyleAttrib>(kUser, kCustomStyleLinkage);
        stored.SetCustLineStyleID(c.styleId);
        stored.SetFlags(c.flags);
        // Both values are stored in every case, yet a modification linkage is expected just for
        // the first: the second has no flags, and the third has a flag but an unknown style.
        stored.SetScaleFactor(2.5), stored.SetEndWidth(4);
        const KaSmartPtr<KaDgElement> line = convert();
        EXPECT_EQ(kaQuery<KaDgGraphicsElement>(line)->getLineStyleEntryId(), c.style);
        const auto modification =
            only<KaDgLineStyleModificationLinkage>(*line, KaDgLineStyleModificationLinkage::kPrimaryId);
        ASSERT_EQ(modification != nullptr, c.modified);
        if (modification) {
            EXPECT_EQ(modification->getScale(), 2.5);
            EXPECT_EQ(modification->getEndWidth(), 4);
        }
    }
}

// Once every element exists, a symbol pattern's cell name, without its trailing blanks, leads to the
// shared cell definition of that name.
TEST_F(LinkagesTest, SymbolPatternsDependOnTheDefinitionOfTheirCell)
{
    CIsffRecordsList list;
    list.Create(KaDgElement::kDesignFileHeader, 8);
    for (const wchar_t* cell : {L"DOOR", L"WALL"}) {
        auto& line = dynamic_cast<CIsffLine&>(*list.Create(KaDgElement::kLine, 1));
        line.SetPointAt(1, {1, 1, 0});
        auto pattern = std::make_unique<CPatternAttrib>(CBaseAttrib::kUserLinkage, std::uint8_t{0},
                                                        std::uint16_t{kPatternLinkage});
        pattern->SetFlags(0x20);
        pattern->SetCellName(cell);
        line.GetDispElemHeaderItf()->getAttribData()->append(std::move(pattern));
        line.SetProperties(I_dgDispElemHeader::kHasAttributes);
    }
    // The definition follows the lines in the file, so it does not exist yet when they are read.
    // WALL gets no definition, and its line must end up without a dependency.
    dynamic_cast<I_dgSharedCellDef&>(*list.Create(KaDgElement::kSharedCellDefinition, 1)->GetEntityItf())
        .SetName(L"DOOR");
    KaSmartPtr<KaStreamBuf> stream = KaMemoryStream::createNew(savedBytes(list));
    bridge_->readFile(db_.get(), stream);

    const KaDgElementId definition = db_->getSharedCellDefinitionTable()->getByName(L"DOOR");
    ASSERT_FALSE(definition.isNull());
    KaArray<KaRxObjectPtr> found;
    ASSERT_EQ(element<KaDgLine2d>(0)->getLinkages(KaDgDepLinkageElementId::kPrimaryId, found), 1u);
    const auto dependency = kaCast<KaDgDepLinkageElementId>(found[0]);
    EXPECT_EQ(dependency->getElementHandle(), definition.getHandle());
    EXPECT_EQ(dependency->getValue(), 10004);
    EXPECT_EQ(element<KaDgLine2d>(1)->getLinkages(KaDgDepLinkageElementId::kPrimaryId, found), 0u);
}

} // namespace
} // namespace test
