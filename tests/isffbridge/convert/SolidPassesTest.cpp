/*
 * Checks two changes the bridge makes to solids once their parts are converted: text is moved out
 * of a solid to the solid's owner, and a smart solid gets the parts of a shared cell in place of
 * its instance. Both tests nest records through their sub-lists, save them with the design writer
 * and compare the resulting tree. The designs are set to 3D, and the expected classes are the 3D
 * ones.
 */
#include "tests/isffbridge/Design.h"
#include "tests/isffbridge/convert/ConvertFixture.h"

#include "host/design/KaDgCells.h"
#include "host/design/KaDgCurves.h"
#include "host/design/KaDgText.h"
#include "host/root/KaRxClass.h"
#include "isffbridge/isff/Cell.h"
#include "isffbridge/isff/Settings.h"
#include "isffbridge/isff/Shape.h"

namespace test {
namespace {

using SolidPassesTest = ConvertFixture;

TEST_F(SolidPassesTest, TextsLeaveSolidsForTheirOwnerAtAnyDepth)
{
    CIsffRecordsList list;
    auto* header = list.Create(KaDgElement::kDesignFileHeader, 8);
    dynamic_cast<I_dgSettings*>(header->GetEntityItf())->Set3D(true);
    // The solid holds a line, a text, a cell with a line, and a cell with a line and a nested cell
    // holding a text. The bare text moves to the model alone. The last cell moves as a whole
    // because of the text two levels down, so the solid keeps two components and the model ends up
    // with three.
    I_dgRecordsList* solid = list.Create(KaDgElement::kSolid, 1)->GetSubRecordsList();
    solid->Create(KaDgElement::kLine, 1);
    solid->Create(KaDgElement::kText, 1);
    I_dgRecordsList* cell = solid->Create(KaDgElement::kCellHeader, 1)->GetSubRecordsList();
    cell->Create(KaDgElement::kLine, 1);
    I_dgRecordsList* lines = solid->Create(KaDgElement::kCellHeader, 1)->GetSubRecordsList();
    lines->Create(KaDgElement::kLine, 1);
    lines->Create(KaDgElement::kCellHeader, 1)->GetSubRecordsList()->Create(KaDgElement::kText, 1);
    KaSmartPtr<KaStreamBuf> stream = KaMemoryStream::createNew(savedBytes(list));
    bridge_->readFile(db_.get(), stream);

    const auto converted = element<KaDgSolid>(0);
    ASSERT_TRUE(converted);
    ASSERT_EQ(converted->componentCount(), 2u);
    EXPECT_TRUE(kaQuery<KaDgLine3d>(converted->componentAt(0)));
    EXPECT_TRUE(kaQuery<KaDgCellHeader3d>(converted->componentAt(1)));
    ASSERT_EQ(activeModel()->componentCount(), 3u);
    EXPECT_TRUE(element<KaDgText3d>(1));
    const auto moved = element<KaDgCellHeader3d>(2);
    ASSERT_TRUE(moved);
    // Line and nested cell are both still there: the cell was moved, not taken apart.
    EXPECT_EQ(moved->componentCount(), 2u);
}

// Cell names arrive as design files keep them: upper case, padded to six.
class SmartSolids : public KaDgBRepEntityPE {
public:
    // The name "Solid" given to the record arrives as "SOLID ", so the comparison needs the
    // trailing blank. Other names, such as "Cell", are no solid.
    BRepType brepType(const KaDgElement* cell) const override
    {
        return kaCast<KaDgCellHeader3d>(cell)->getName() == L"SOLID " ? BRepType(1) : kNotBRep;
    }
};

TEST_F(SolidPassesTest, ASmartSolidTakesThePartsOfItsSharedCellInstances)
{
    CIsffRecordsList list;
    auto* header = list.Create(KaDgElement::kDesignFileHeader, 8);
    dynamic_cast<I_dgSettings*>(header->GetEntityItf())->Set3D(true);
    auto* definition = list.Create(KaDgElement::kSharedCellDefinition, 1);
    dynamic_cast<I_dgSharedCellDef*>(definition->GetEntityItf())->SetName(L"Part");
    auto* line = static_cast<CIsffShape*>(definition->GetSubRecordsList()->Create(KaDgElement::kLine, 1));
    line->SetPointAt(1, {1, 0, 0});
    for (const wchar_t* name : {L"Solid", L"Cell"}) {
        auto* cell = list.Create(KaDgElement::kCellHeader, 1);
        dynamic_cast<I_dgCellInst*>(cell->GetEntityItf())->SetName(name);
        auto* instance = cell->GetSubRecordsList()->Create(KaDgElement::kSharedCell, 1);
        dynamic_cast<I_dgSharedCellInst*>(instance->GetEntityItf())->SetName(L"Part");
    }
    KaStaticRxObject<SmartSolids> mine;
    // The extension belongs to the class, which other tests share, so the one that was there is
    // kept and put back after the read. That happens before the first ASSERT, whose early return
    // would otherwise leave the class pointing at the local object `mine`.
    const KaRxObjectPtr standIn = KaDgCellHeader3d::desc()->addX(KaDgBRepEntityPE::desc(), &mine);
    KaSmartPtr<KaStreamBuf> stream = KaMemoryStream::createNew(savedBytes(list));
    bridge_->readFile(db_.get(), stream);
    KaDgCellHeader3d::desc()->addX(KaDgBRepEntityPE::desc(), standIn.get());

    // The shared cell definition was written first but is not an element of the model, so the
    // solid has index 0.
    const auto solid = element<KaDgCellHeader3d>(0);
    ASSERT_TRUE(solid);
    ASSERT_EQ(solid->componentCount(), 1u);
    const auto part = kaQuery<KaDgLine3d>(solid->componentAt(0));
    ASSERT_TRUE(part);
    // The part is a database object of its own, owned by the solid and not by the definition it
    // came from.
    EXPECT_TRUE(part->isDBRO());
    EXPECT_EQ(part->ownerId(), solid->elementId());
    // A cell that is no smart solid keeps its instance.
    const auto cell = element<KaDgCellHeader3d>(1);
    ASSERT_TRUE(cell);
    ASSERT_EQ(cell->componentCount(), 1u);
    EXPECT_TRUE(kaQuery<KaDgSharedCellReference>(cell->componentAt(0)));
}

} // namespace
} // namespace test
