#pragma once

#include "satcomposer/core/CurveDef.h"
#include "satcomposer/curves/BSCurve.h"
#include "satcomposer/surfaces/SurfaceDef.h"

#include <array>
#include <memory>
#include <vector>

namespace ACIS {

class InArchive;
class OutArchive;

/// The section curve that net, loft, skin and closed-loft surfaces embed for each defining curve: cross
/// sections, a curve, 3D B-spline curves, a long and, for the subclasses, a surface. It is no record of its
/// own; the owner reads and writes it in place. It owns all it points to and is moved, never copied; its
/// definitions belong to the File it was read for. One thread at a time, as for that File.
class NetSkinBaseCurve {
public:
    static constexpr std::int64_t kListsFrom = 21200;
    static constexpr std::int64_t kTrailingFrom = 21500;
    static constexpr std::int64_t kNewTrailing = -1;

    /// One cross section. Its data are only read and written; the form code picks between a table
    /// and six values, the attachment kind between a surface, a direction and nothing.
    class CrossSectionCurve {
    public:
        static constexpr std::int64_t kFormsFrom = 21200;
        static constexpr std::int64_t kOwnSurfaceFrom = 21500;
        static constexpr std::int64_t kPlainForm = 211;
        static constexpr std::int64_t kTableForm = 212;
        static constexpr std::int64_t kLongTableForm = 213;
        static constexpr double kIntervalTolerance = 1e-12;

        CrossSectionCurve() = default;
        CrossSectionCurve(CrossSectionCurve&&) = default;
        CrossSectionCurve& operator=(CrossSectionCurve&&) = default;

        /// Unknown names are reported and are `SCException` 6; false counts are 2.
        void Import(File* file, AUXStreamIn& in);
        /// `SCException` 6 without a curve, and from 21500 without a surface.
        void Export(File* file, AUXStreamOut& out) const;
        void clear();

        const CurveDef* curve() const { return curve_.get(); }
        const SurfaceDef* surface() const { return surface_.get(); }
        std::int64_t formCode() const { return form_; }
        std::int64_t attachmentKind() const { return kind_; }
        std::int64_t leadingLong() const { return leading_; }
        const std::vector<double>& table() const { return table_; }
        const std::array<double, 6>& values() const { return d_; }

    private:
        template <class Archive, class Self>
        static void layout(Archive& ar, File* file, Self& self);
        template <class Archive, class Self>
        static void shape(Archive& ar, Self& self);
        template <class Archive, class Self>
        static void attachment(Archive& ar, File* file, Self& self);
        bool isTable() const { return form_ == kTableForm || form_ == kLongTableForm; }
        void adoptInterval();
        void writeOldCurve(AUXStreamOut& out) const;

        std::unique_ptr<CurveDef> curve_;
        KaGeVector3d direction_{0, 0, 0};
        std::int64_t leading_ = 1;
        std::unique_ptr<SurfaceDef> surface_;
        BS2_Curve pcurve_;
        AUXLogicalTF pcurveFlag_;
        std::int64_t form_ = kPlainForm;
        std::int64_t countA_ = 0;
        std::int64_t countB_ = 0;
        std::vector<double> table_;
        std::array<double, 6> d_{};
        std::int64_t kind_ = 0;
    };

    NetSkinBaseCurve() = default;
    NetSkinBaseCurve(NetSkinBaseCurve&&) = default;
    NetSkinBaseCurve& operator=(NetSkinBaseCurve&&) = default;
    virtual ~NetSkinBaseCurve() = default;

    /// Reads the base record after `clear`; every definition it makes belongs to `file`.
    virtual void Import(File* file, AUXStreamIn& in);
    /// Below 21200 only the first section is written, so a curve without one cannot be (`SCException` 2).
    virtual void Export(File* file, AUXStreamOut& out) const;
    void clear();

    /// The section curve's parameter interval: [0, 0] for a degenerate curve and when a query fails, its
    /// start and end where it is not bounded, unbounded without a curve.
    static KaGeInterval getIntervalForSkinCurve(const CrossSectionCurve* section);

    const std::vector<CrossSectionCurve>& sections() const { return sections_; }
    const CurveDef* curve() const { return curve_.get(); }
    const SurfaceDef* surface() const { return surface_.get(); }
    std::int64_t trailingLong() const { return trailing_; }
    std::size_t splineCount() const { return splines_.size(); }

protected:
    std::unique_ptr<SurfaceDef> surface_;

private:
    template <class Archive, class Self>
    static void layout(Archive& ar, File* file, Self& self);

    std::vector<CrossSectionCurve> sections_;
    std::unique_ptr<CurveDef> curve_;
    std::int64_t trailing_ = kNewTrailing;
    std::vector<BS3_Curve> splines_;
};

} // namespace ACIS
