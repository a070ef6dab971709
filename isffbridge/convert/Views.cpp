/*
 * Fills the views of the active view group from the design's settings, the optional application
 * block and the optional window layout. ConvertViews gathers these sources in a DesignViews and
 * calls convertView per index; the same index picks the view in the group and its data in the
 * sources. convertView sets either a camera or plain extents, then the flags, the window rectangle
 * and the level mask. No views are created here, so the group must already hold them.
 */
#include "isffbridge/convert/Views.h"

#include "host/design/KaDgView.h"
#include "isffbridge/convert/Bits.h"
#include "isffbridge/convert/Dispatch.h"
#include "isffbridge/convert/Values.h"
#include "isffbridge/isff/ApplicationBlock.h"
#include "isffbridge/isff/ColorMap.h"

#include <algorithm>
#include <cmath>

namespace Dgn7to8 {

namespace {

constexpr unsigned kViewCount = 8;
constexpr unsigned kLayoutType = 66, kLayoutLevel = 7;
constexpr unsigned kFillsBit = 16, kCameraBit = 22;
constexpr double kSmallestValueA = 1e-10;
constexpr unsigned kLevelCount = 63;
enum CameraValue { kValueA, kFocalLength, kPositionX, kPositionY, kPositionZ };

using FlagSetter = void (KaDgView::*)(bool);
// Pairs a bit of the view's flag word with the setter it drives, so a further switch needs just
// another row in kFlags.
struct FlagRow {
    unsigned bit;
    FlagSetter set;
};

// In the order in which the switches are set.
constexpr FlagRow kFlags[] = {
    {0, &KaDgView::setFastCurveFlag},         {6, &KaDgView::setShowDataFieldsFlag},
    {3, &KaDgView::setShowLineWeightsFlag},   {4, &KaDgView::setShowPatternsFlag},
    {5, &KaDgView::setShowTextNodesFlag},     {7, &KaDgView::setVisibleFlag},
    {9, &KaDgView::setShowGridFlag},          {10, &KaDgView::setShowLevelSymbologyFlag},
    {12, &KaDgView::setShowConstructionFlag}, {13, &KaDgView::setShowDimensionsFlag},
    {14, &KaDgView::setFastCellsFlag},
};

const I_dgMSViewsLayout* findLayout(I_dgRecordsList& records, RecordSelection selection)
{
    const I_dgMSViewsLayout* layout = nullptr;
    VisitRecords(records, selection, [&](const I_dgRecHeader* record) {
        if (!record || record->GetType() != kLayoutType || record->GetLevel() != kLayoutLevel)
            return true;
        // One that could not be read is kept raw, and passed over.
        layout = dynamic_cast<const I_dgMSViewsLayout*>(record->GetEntityItf());
        // Returning false ends the visit at the first layout that can be read; after an unreadable
        // one the pointer is null and the search goes on.
        return layout == nullptr;
    });
    return layout;
}

void setCamera(KaDgView& view, const I_dgMicroStationTCB::EXT_VIEW& entry, const KaGeMatrix3d& rotation,
               const KaGePoint3d& origin, const HN_VERTEX& delta)
{
    const double* values = entry.doubles;
    const KaGePoint3d camera(values[kPositionX], values[kPositionY], values[kPositionZ]);
    view.setUseCameraFlag(true);
    view.setCameraPosition(camera);
    view.setCameraRotation(rotation);
    // A value within 1e-10 of zero counts as unset, and the view keeps the one it has.
    if (values[kValueA] > kSmallestValueA || values[kValueA] < -kSmallestValueA)
        view.setCameraValueA(values[kValueA]);
    const double focal = values[kFocalLength];
    view.setCameraFocalLength(focal);
    // The corner of the view volume as seen from the camera, in the view's axes. The delta runs
    // along the same axes and may be negative, hence the min and max below.
    const KaGeVector3d v = rotation * (origin - camera);
    const KaGePoint2d low(std::min(v.x, v.x + delta.x), std::min(v.y, v.y + delta.y));
    const KaGePoint2d high(std::max(v.x, v.x + delta.x), std::max(v.y, v.y + delta.y));
    view.setCameraVisibleMin(low);
    view.setCameraVisibleMax(high);
    const double centre = std::hypot((low.x + high.x) / 2.0, (low.y + high.y) / 2.0);
    // Without a focal length a box off the axis lies infinitely far out; one on the axis, whose ratio
    // has no value, is seen head on.
    const double ratio = centre == 0 && focal == 0 ? 0.0 : centre / focal;
    // The length of the slanted ray to the box centre, relative to the focal length: centre 3 and
    // focal 4 give a ratio of 0.75 and f = 1.25.
    const double f = std::sqrt(ratio * ratio + 1.0);
    // Depth counts along the negative z axis: v.z = -10 and delta.z = 4 give z = 10 and w = 6, so
    // the far distance is 10 and the near one 6.
    const double z = -v.z, w = z - delta.z;
    view.setCameraFarDistance(z > 0.0 ? z : z / f);
    view.setCameraNearDistance(z > w ? w : delta.z / f);
}

void setExtents(KaDgView& view, const KaGeMatrix3d& rotation, const KaGePoint3d& origin,
                const HN_VERTEX& delta)
{
    view.setRotation(rotation);
    // The origin is turned into the view's axes before the delta is added, because the delta is
    // measured along those axes.
    const KaGePoint3d low = rotation * origin;
    view.setExtentsMin(low);
    view.setExtentsMax(KaGePoint3d(low.x + delta.x, low.y + delta.y, low.z + delta.z));
}

void setLevels(KaDgView& view, std::uint64_t displayed)
{
    // A mask that the view already has is reused, so that it does not get a second one.
    KaSmartPtr<KaDgLevelMask> mask;
    for (std::size_t i = 0; i < view.componentCount() && !mask; ++i)
        mask = kaQuery<KaDgLevelMask>(view.componentAt(i));
    if (!mask) {
        mask = newElement<KaDgLevelMask>();
        view.add(mask.get());
    }
    // Level 1 is bit 0 and level 63 is bit 62; bit 63 is not read.
    for (unsigned level = 1; level <= kLevelCount; ++level)
        mask->setLevelIsVisible(level, bitOf(displayed, level - 1));
}

// What the views share during one conversion. The application and layout pointers may be null;
// without the application the block keeps its initial value, so its entries count only after a
// check of that pointer. The pointers and the reference lead into the records, which must outlive
// this object.
struct DesignViews {
    I_dgSettings& settings;
    const I_dgMicroStationTCB* application;
    I_dgMicroStationTCB::MSTCB block;
    const I_dgMSViewsLayout* layout;
};

void convertView(KaDgView& view, DesignViews& design, unsigned index)
{
    I_dgViewInfo& info = *design.settings.GetViewInfo(static_cast<unsigned short>(index));
    KaGeMatrix3d rotation = ConvertMatrix3D(*info.GetRotationMatrix());
    // A singular matrix cannot serve as a rotation; it is replaced before the camera or the
    // extents use it.
    if (rotation.isSingular())
        rotation = KaGeMatrix3d();
    const KaGePoint3d origin = ConvertPoint3D(info.GetViewOrigin());
    const auto& entry = design.block.views[index];
    if (design.application && bitOf(entry.value, kCameraBit))
        setCamera(view, entry, rotation, origin, info.GetViewDelta());
    else
        setExtents(view, rotation, origin, info.GetViewDelta());
    for (const FlagRow& flag : kFlags)
        (view.*flag.set)(bitOf(info.GetFlags(), flag.bit));
    view.setShowClipVolumeFlag(false);
    view.setShowClipBackFlag(false);
    view.setShowClipFrontFlag(false);
    // The fill switch comes from the application block and not from the view's own flag word, so
    // without that block fills are off.
    view.setShowFillsFlag(design.application && bitOf(entry.value, kFillsBit));
    // Without a layout the view keeps the rectangle it has.
    if (design.layout) {
        const auto& r = design.layout->GetViewRectAt(static_cast<int>(index));
        view.setViewRectangle({{r.left, r.bottom}, {r.right, r.top}});
    }
    setLevels(view, static_cast<std::uint64_t>(info.GetLevelsDisplayed()));
}

} // namespace

void ConvertViews(KaSmartPtr<KaDgDatabase> database, I_dgRecordsList* records)
{
    ConvertViews(std::move(database), records, nullptr);
}

void ConvertViews(KaSmartPtr<KaDgDatabase> database, I_dgRecordsList* records, RecordSelection selection)
{
    DesignViews design{
        entityOf<I_dgSettings>(records->GetFileSettings()), nullptr, {}, findLayout(*records, selection)};
    const auto group =
        kaCast<KaDgViewGroup>(database->getActiveViewGroupId().safeOpenObject(KaDg::kForWrite));
    if (const I_dgRecHeader* block = records->GetMicroStationTCB())
        design.application = dynamic_cast<const I_dgMicroStationTCB*>(block->GetEntityItf());
    if (design.application)
        design.application->GetMSTCB(design.block);
    group->setName(L"Default view group");
    group->setDescription(L"Created by Dgn7 converter");
    // Bounds the index for the group and for the stored views alike: a group of 4 gets the first
    // 4, and in a group of 10 the last two stay as they are.
    const std::size_t count = std::min<std::size_t>(group->componentCount(), kViewCount);
    for (std::size_t i = 0; i < count; ++i)
        convertView(*kaCast<KaDgView>(group->componentAt(i)), design, static_cast<unsigned>(i));
}

} // namespace Dgn7to8
