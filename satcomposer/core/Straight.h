#pragma once

#include "satcomposer/core/AUXCompound.h"
#include "satcomposer/core/Layout.h"

namespace ACIS {

/// The base of curve records. Records written without the standard-save flag carry one more integer.
class Curve : public ENTITYPatTemplate {
public:
    explicit Curve(File* file) : ENTITYPatTemplate(file) {}
    static bool classof(RecordKind k) { return k == RecordKind::kStraight; }
    ACIS_LAYOUT_IO(ENTITYPatTemplate)

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        if (!ar.standardSave())
            ar(self.extra_);
    }

private:
    std::int64_t extra_ = 0;
};

/// A straight line: root + t * direction, over an interval from version 106.
class Straight final : public Curve {
public:
    static constexpr std::int64_t kIntervalFrom = 106;

    explicit Straight(File* file) : Curve(file) { kind_ = RecordKind::kStraight; }
    static bool classof(RecordKind k) { return k == RecordKind::kStraight; }
    ACIS_LAYOUT_IO(Curve)
    KaAnsiString GetName(long) const override { return "straight-curve"; }

    KaGePoint3d GetPointByParameter(double t) const { return root_ + direction_ * t; }
    const KaGePoint3d& root() const { return root_; }
    const KaGeVector3d& direction() const { return direction_; }
    const AUXInterval& interval() const { return interval_; }

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        ar(self.root_, self.direction_);
        if (ar.version() >= kIntervalFrom)
            ar(self.interval_);
    }

private:
    KaGePoint3d root_;
    KaGeVector3d direction_;
    AUXInterval interval_;
};

} // namespace ACIS
