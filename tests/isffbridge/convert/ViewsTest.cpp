#include "tests/isffbridge/Design.h"
#include "tests/isffbridge/convert/ConvertFixture.h"

#include "host/design/KaDgView.h"
#include "isffbridge/isff/ApplicationBlock.h"
#include "isffbridge/isff/ColorMap.h"
#include "isffbridge/isff/Settings.h"

#include <cmath>

namespace test {
namespace {

// A design whose views are set in memory, saved and read back through the module.
class ViewsTest : public ConvertFixture {
protected:
    I_dgViewInfo& view(unsigned short index)
    {
        return *dynamic_cast<I_dgSettings*>(list_.GetFileSettings()->GetEntityItf())->GetViewInfo(index);
    }

    KaSmartPtr<KaDgView> convertedView(std::size_t index)
    {
        const auto group = kaCast<KaDgViewGroup>(db_->getActiveViewGroupId().safeOpenObject(KaDg::kForRead));
        return kaCast<KaDgView>(group->componentAt(index));
    }

    void readList()
    {
        KaSmartPtr<KaStreamBuf> stream = KaMemoryStream::createNew(savedBytes(list_));
        bridge_->readFile(db_.get(), stream);
    }

    CIsffRecordsList list_;
    I_dgRecHeader* header_ = list_.Create(KaDgElement::kDesignFileHeader, 8);
};

constexpr unsigned kFillsBit = 1u << 16, kCameraBit = 1u << 22;

TEST_F(ViewsTest, AViewWithoutCameraTakesItsExtentsSwitchesRectangleAndLevels)
{
    I_dgViewInfo& first = view(0);
    DG_TRANSFORM singular;
    singular.m[0][0] = singular.m[1][1] = singular.m[2][2] = 0;
    first.SetRotationMatrix(&singular);
    first.SetViewOrigin({10, 20, 0});
    first.SetViewDelta({100, 50, 0});
    first.SetFlags(0x80); // visible, nothing else
    first.SetLevelsDisplayed(1);
    // A layout element too short for its display header is kept raw; the views take the next one.
    auto damaged = std::make_unique<CIsffUnknown>(0x4207);
    damaged->setData(KaBinaryData(8));
    list_.append(std::move(damaged));
    auto& layout =
        dynamic_cast<I_dgMSViewsLayout&>(*list_.Create(KaDgElement::kTableEntry, 7)->GetEntityItf());
    layout.SetViewRectAt(0, {10, 20, 30, 40});
    readList();

    const auto converted = convertedView(0);
    EXPECT_EQ(converted->getRotation(), KaGeMatrix3d()); // a singular rotation becomes the identity
    EXPECT_EQ(converted->getExtentsMin(), KaGePoint3d(10, 20, 0));
    EXPECT_EQ(converted->getExtentsMax(), KaGePoint3d(110, 70, 0));
    EXPECT_TRUE(converted->getVisibleFlag());
    EXPECT_FALSE(converted->getFastCurveFlag());
    EXPECT_FALSE(converted->getShowGridFlag());
    EXPECT_FALSE(converted->getUseCameraFlag());
    EXPECT_FALSE(converted->getShowFillsFlag()); // no application block
    EXPECT_EQ(converted->getViewRectangle(), (KaGsDCRect{{10, 40}, {30, 20}}));
    const auto mask = kaQuery<KaDgLevelMask>(converted->componentAt(0));
    ASSERT_TRUE(mask);
    EXPECT_TRUE(mask->getLevelIsVisible(1));
    EXPECT_FALSE(mask->getLevelIsVisible(2));
    EXPECT_EQ(converted->componentCount(), 1u);
}

// With the camera 100 before the view, its box lies ahead; behind it the distances are divided by
// f = sqrt((L / B)^2 + 1), here 1.5 for a centre at (10, 5) and a focal length of 10.
TEST_F(ViewsTest, CameraViewsTakeTheirDistancesFromWhereTheBoxLies)
{
    auto& application =
        dynamic_cast<I_dgMicroStationTCB&>(*list_.Create(KaDgElement::kTableEntry, 9)->GetEntityItf());
    I_dgMicroStationTCB::MSTCB block;
    application.GetMSTCB(block);
    const struct {
        double cameraZ, deltaZ, far, near;
    } cases[] = {
        {100, 5, 100, 95},
        {-100, -3, -100 / 1.5, -3 / 1.5},
    };
    for (unsigned short i = 0; i < static_cast<unsigned short>(std::size(cases)); ++i) {
        view(i).SetViewOrigin({0, 0, 0});
        view(i).SetViewDelta({20, 10, cases[i].deltaZ});
        block.views[i].value = kCameraBit | kFillsBit;
        const double values[] = {0, 10, 0, 0, cases[i].cameraZ};
        std::copy(std::begin(values), std::end(values), block.views[i].doubles);
    }
    application.SetMSTCB(block);
    readList();

    for (unsigned short i = 0; i < static_cast<unsigned short>(std::size(cases)); ++i) {
        SCOPED_TRACE(i);
        const auto converted = convertedView(i);
        EXPECT_TRUE(converted->getUseCameraFlag());
        EXPECT_TRUE(converted->getShowFillsFlag());
        EXPECT_EQ(converted->getCameraPosition(), KaGePoint3d(0, 0, cases[i].cameraZ));
        EXPECT_EQ(converted->getCameraFocalLength(), 10);
        EXPECT_EQ(converted->getCameraVisibleMin(), KaGePoint2d(0, 0));
        EXPECT_EQ(converted->getCameraVisibleMax(), KaGePoint2d(20, 10));
        EXPECT_DOUBLE_EQ(converted->getCameraFarDistance(), cases[i].far);
        EXPECT_DOUBLE_EQ(converted->getCameraNearDistance(), cases[i].near);
    }
    EXPECT_FALSE(convertedView(2)->getUseCameraFlag());
}

// A focal length of 0 puts a box off the axis infinitely far out, which brings its distances to 0; only
// a box centred on the axis, whose ratio has no value, is taken as seen head on.
TEST_F(ViewsTest, ACameraWithoutFocalLengthTakesTheLimitOfItsDistances)
{
    auto& application =
        dynamic_cast<I_dgMicroStationTCB&>(*list_.Create(KaDgElement::kTableEntry, 9)->GetEntityItf());
    I_dgMicroStationTCB::MSTCB block;
    application.GetMSTCB(block);
    const struct {
        double originX, far, near;
    } cases[] = {
        {0, -0.0, -0.0},
        {-10, -100, -3},
    };
    for (unsigned short i = 0; i < static_cast<unsigned short>(std::size(cases)); ++i) {
        view(i).SetViewOrigin({cases[i].originX, -5, 0});
        view(i).SetViewDelta({20, 10, -3});
        block.views[i].value = kCameraBit;
        const double values[] = {0, 0, 0, 0, -100};
        std::copy(std::begin(values), std::end(values), block.views[i].doubles);
    }
    application.SetMSTCB(block);
    readList();

    for (unsigned short i = 0; i < static_cast<unsigned short>(std::size(cases)); ++i) {
        SCOPED_TRACE(i);
        const auto converted = convertedView(i);
        EXPECT_EQ(converted->getCameraFarDistance(), cases[i].far);
        EXPECT_EQ(std::signbit(converted->getCameraFarDistance()), std::signbit(cases[i].far));
        EXPECT_EQ(converted->getCameraNearDistance(), cases[i].near);
    }
}

} // namespace
} // namespace test
