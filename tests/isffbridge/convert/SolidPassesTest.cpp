#include "tests/isffbridge/Design.h"
#include "tests/isffbridge/convert/ConvertFixture.h"

#include "host/design/KaDgCells.h"
#include "host/design/KaDgCurves.h"
#include "host/design/KaDgText.h"
#include "isffbridge/isff/Settings.h"

namespace test {
namespace {

using SolidPassesTest = ConvertFixture;

TEST_F(SolidPassesTest, TextsLeaveSolidsForTheirOwnerAtAnyDepth)
{
    CIsffRecordsList list;
    auto* header = list.Create(KaDgElement::kDesignFileHeader, 8);
    dynamic_cast<I_dgSettings*>(header->GetEntityItf())->Set3D(true);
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
    EXPECT_EQ(moved->componentCount(), 2u);
}

} // namespace
} // namespace test
