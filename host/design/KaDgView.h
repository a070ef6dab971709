#pragma once

#include "host/design/Fields.h"
#include "host/design/KaDgTable.h"
#include "host/geometry/KaGeMatrix3d.h"
#include "host/geometry/KaGePoint2d.h"
#include "host/geometry/KaGePoint3d.h"

#include <cstdint>

/// A rectangle in device coordinates.
struct KaGsDCPoint {
    long x = 0, y = 0;
    bool operator==(const KaGsDCPoint&) const = default;
};

struct KaGsDCRect {
    KaGsDCPoint m_min, m_max;
    bool operator==(const KaGsDCRect&) const = default;
};

/// Which of the levels 0 to 63 a view shows; all are hidden at first.
class KaDgLevelMask : public KaDgElement {
public:
    KA_DECLARE_CLASS(KaDgLevelMask);
    static constexpr unsigned kLevelCount = 64;
    ElementTypes getElementType() const override { return kLevelMask; }

    /// A level of 64 or more throws `KaError_InvalidIndex`.
    void setLevelIsVisible(unsigned level, bool visible);
    bool getLevelIsVisible(unsigned level) const;
    std::uint64_t visibleLevels() const { return visible_; }

    void setViewIndex(unsigned index) { viewIndex_ = index; }
    unsigned getViewIndex() const { return viewIndex_; }

private:
    std::uint64_t visible_ = 0;
    unsigned viewIndex_ = 0;
};

/// A level mask seen as the mask of one view of an attachment.
class KaDgLevelMask_over_3_3 {
public:
    /// The mask must not be null.
    explicit KaDgLevelMask_over_3_3(KaSmartPtr<KaDgLevelMask> mask);
    void setViewIndex(unsigned index) { mask_->setViewIndex(index); }
    unsigned getViewIndex() const { return mask_->getViewIndex(); }

private:
    KaSmartPtr<KaDgLevelMask> mask_;
};

// The view's switches and its camera. `CameraValueA` is the camera property that takes the
// design file's first camera value, which the stand-in keeps without a meaning.
#define KA_DG_VIEW_FIELDS(F)                                                                                 \
    F(bool, FastCurveFlag)                                                                                   \
    F(bool, ShowLineWeightsFlag)                                                                             \
    F(bool, ShowPatternsFlag)                                                                                \
    F(bool, ShowTextNodesFlag)                                                                               \
    F(bool, ShowDataFieldsFlag)                                                                              \
    F(bool, VisibleFlag)                                                                                     \
    F(bool, ShowGridFlag)                                                                                    \
    F(bool, ShowLevelSymbologyFlag)                                                                          \
    F(bool, ShowConstructionFlag)                                                                            \
    F(bool, ShowDimensionsFlag)                                                                              \
    F(bool, FastCellsFlag)                                                                                   \
    F(bool, ShowFillsFlag)                                                                                   \
    F(bool, ShowClipVolumeFlag)                                                                              \
    F(bool, ShowClipBackFlag)                                                                                \
    F(bool, ShowClipFrontFlag)                                                                               \
    F(bool, UseCameraFlag)                                                                                   \
    F(KaGePoint3d, CameraPosition)                                                                           \
    F(KaGeMatrix3d, CameraRotation)                                                                          \
    F(double, CameraValueA)                                                                                  \
    F(double, CameraFocalLength)                                                                             \
    F(KaGePoint2d, CameraVisibleMin)                                                                         \
    F(KaGePoint2d, CameraVisibleMax)                                                                         \
    F(double, CameraFarDistance)                                                                             \
    F(double, CameraNearDistance)                                                                            \
    F(KaGeMatrix3d, Rotation)                                                                                \
    F(KaGePoint3d, ExtentsMin)                                                                               \
    F(KaGePoint3d, ExtentsMax)                                                                               \
    F(KaGsDCRect, ViewRectangle)

/// A view: its switches, camera and extents; its components are level masks.
class KaDgView : public KaDgElement {
public:
    KA_DECLARE_CLASS(KaDgView);
    HN_DB_FIELDS(KA_DG_VIEW_FIELDS)
    ElementTypes getElementType() const override { return kView; }

    void add(KaDgElement* element) { addComponent(element); }
};

#define KA_DG_VIEW_GROUP_FIELDS(F) F(KaString, Name) F(KaString, Description)

/// A named group of views, which are its components.
class KaDgViewGroup : public KaDgElement {
public:
    KA_DECLARE_CLASS(KaDgViewGroup);
    HN_DB_FIELDS(KA_DG_VIEW_GROUP_FIELDS)
    ElementTypes getElementType() const override { return kViewGroup; }

    void add(KaDgView* view) { addComponent(view); }
};
