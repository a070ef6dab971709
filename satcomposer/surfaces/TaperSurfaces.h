#pragma once

#include "satcomposer/core/CurveDef.h"
#include "satcomposer/curves/BSCurve.h"
#include "satcomposer/surfaces/Spl_sur.h"
#include "satcomposer/surfaces/SurfaceDef.h"

namespace ACIS {

/// A surface swept from a curve on a support surface: at each point of the curve the direction
/// a D - b N, of the taper direction D and the support's normal N, is followed for the v parameter. It
/// owns the curve and the support surface. Below version 500 its record holds the ranges, the u closure
/// and the discontinuities in place of the common block.
/// It belongs to its File and is used from one thread at a time, as the File is. Damage read is `SCException`
/// 2; writing one that lacks a part, as only an unfinished read leaves it, is 6.
class Taper_spl_sur : public Spl_sur {
public:
    static constexpr std::int64_t kAnglesBefore = 300;
    static constexpr std::int64_t kOwnDataFrom = 500;

    explicit Taper_spl_sur(File* file) : Spl_sur(file) {}

    /// An unknown inline name is reported and is `SCException` 6; a u closure outside its names is 2.
    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long) const override { return "tapersur"; }
    /// The ruled surface between the curve moved to the two v bounds; false when the curve has no host
    /// curve, the support no NURBS form, or a range is unbounded, empty or backwards.
    bool CalculateNURBS(BS3_Surface& out) const override;
    void setTaperAngels(const KaGeVector3d& direction, double s, double c);
    void clear();

    const CurveDef* curve() const { return curve_.get(); }
    const SurfaceDef* support() const { return support_.get(); }
    const KaGeVector3d& taperDirection() const { return direction_; }

protected:
    void exportAngles(AUXStreamOut& out) const { out << s_ << c_; }
    void importAngles(AUXStreamIn& in) { in >> s_ >> c_; }

    KaGeVector3d direction_{0, 0, 0};

private:
    std::unique_ptr<CurveDef> curve_;
    std::unique_ptr<SurfaceDef> support_;
    BS2_Curve parameterCurve_;
    double scalar_ = 0.0;
    double s_ = 2.0;
    double c_ = 2.0;
};

/// A taper along an edge; never read by name.
class Edge_taper_spl_sur : public Taper_spl_sur {
public:
    static constexpr std::int64_t kEdgeLogicalFrom = 21500;

    explicit Edge_taper_spl_sur(File* file) : Taper_spl_sur(file) {}

    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long) const override { return "edgetapersur"; }
    void clear();

protected:
    // What the ruled and the swept taper share: the edge taper and, from version 300, the taper angles;
    // before version 201 the exact form in their place, after which the writer adds nothing.
    void importWithAngles(AUXStreamIn& in);
    bool exportWithAngles(AUXStreamOut& out) const;
    static KaAnsiString nameFor(long version, const char* shortName, const char* longName);

private:
    AUXLogicalTF edge_;
};

/// An edge taper that is ruled; its surface is the stored approximation alone. Before it had a record
/// of its own it is written as an exact spline surface.
class Ruled_taper_spl_sur final : public Edge_taper_spl_sur {
public:
    static constexpr std::int64_t kModeFrom = 600;
    static constexpr std::int64_t kDefaultMode = 1;

    explicit Ruled_taper_spl_sur(File* file) : Edge_taper_spl_sur(file) {}

    AUXStreamIn& Import(AUXStreamIn& in) override;
    /// At version 200 or below as an exact surface, which needs a stored approximation (`SCException` 6).
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long version) const override;
    bool CalculateNURBS(BS3_Surface&) const override { return false; }
    void clear() { mode_ = kDefaultMode; }

private:
    std::int64_t mode_ = kDefaultMode;
};

/// An edge taper that is swept; its surface is the stored approximation alone. Before it had a record
/// of its own it is written as an exact spline surface.
class Swept_taper_spl_sur final : public Edge_taper_spl_sur {
public:
    explicit Swept_taper_spl_sur(File* file) : Edge_taper_spl_sur(file) {}

    AUXStreamIn& Import(AUXStreamIn& in) override;
    /// At version 200 or below as an exact surface, which needs a stored approximation (`SCException` 6).
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long version) const override;
    bool CalculateNURBS(BS3_Surface&) const override { return false; }
};

/// The taper along the support's normal. From version 21500 its record carries the subtype flag before
/// its own logical, which the framing reads and writes in the flag's place.
class Under_Taper_spl_sur final : public Taper_spl_sur {
public:
    static constexpr std::int64_t kOwnLogicalFrom = 300;

    explicit Under_Taper_spl_sur(File* file) : Taper_spl_sur(file) {}

    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long version) const override;
    void ImportFlag(AUXStreamIn& in) override { in >> own_; }
    void ExportFlag(AUXStreamOut& out) const override { out << own_; }

private:
    AUXLogicalTF own_;
};

} // namespace ACIS
