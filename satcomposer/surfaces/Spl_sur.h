#pragma once

#include "satcomposer/core/Subtype.h"
#include "satcomposer/curves/Discontinuity_info.h"
#include "satcomposer/surfaces/BS3_Surface.h"

#include <memory>

class KaGeSurface;

namespace ACIS {

class SCc_NURBSCurve;
class SCc_NURBSSurface;

namespace Enum {
ACIS_DECLARE_ENUM(ExactSplSurExtendType, {"UNEXTENDED", 0}, {"EXTENDED_G1", 1}, {"VERSION_212_G2", 2})
} // namespace Enum

/// The base of every spline-surface subtype and of its common block: the approximation level, the stored
/// approximation or its knot summary, closure, singularity, ranges and discontinuities. It owns its
/// cached NURBS form, and the stored approximation unless that was handed over without ownership.
/// Failures are `SCException`s: ranges out of order are reported to the audit sink and are 11 when it
/// is strict; writing a block it lacks is 6, a cross section no subtype offers 5. It belongs to its File and
/// is used from one thread at a time, as the File is. The cached form is made on first use.
class Spl_sur : public SUBTYPE_OBJECT {
public:
    static constexpr std::int64_t kLevelFrom = 500;
    static constexpr std::int64_t kToleranceFrom = 103;
    static constexpr std::int64_t kDiscontinuitiesFrom = 300;
    static constexpr std::int64_t kSubtypeVersionFrom = 21200;
    static constexpr std::int64_t kFlagFrom = 21500;
    static constexpr std::int64_t kExactRangesFrom = 201;
    static constexpr std::int64_t kDefaultVersion = 20900;
    static constexpr double kRangeTolerance = 1e-12;
    static constexpr double kAlignTolerance = 1e-10;

    explicit Spl_sur(File* file);
    ~Spl_sur() override;

    /// Reads the common block, after `Clear`. A "none" range that is not bounded with lower <= upper is
    /// reported to the File's sink, and is `SCException` 11 when the sink is strict.
    AUXStreamIn& Import(AUXStreamIn& in) override;
    /// Writes the common block; below version 500 only a "full" level (`SCException` 6).
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    void audit(SCAuditInfo* sink) override;
    /// Hands the new File down to the discontinuity lists too.
    void ChangeOwner(File* file) override;
    KaAnsiString GetName(long) const override { return "spl_sur"; }
    void setVersionToDefault() override { version_ = getDefaultVersion(); }
    void ImportVersion(AUXStreamIn& in) override { in >> version_; }
    /// From version 21200; a subtype that has none yet writes its class default.
    void ExportVersion(AUXStreamOut& out) const override;

    virtual std::int64_t getDefaultVersion() const { return kDefaultVersion; }
    virtual void setTolerance(double& tolerance) { tolerance_ = tolerance; }
    virtual double getTolerance() const { return tolerance_; }
    /// Replaces the stored approximation by a new empty one, owned, handed back to fill; level "full".
    virtual void AddBS3_Surface(BS3_Surface** surface);
    /// Attaches `surface`, owned when `owned`; level "full".
    virtual void SetBS3_Surface(BS3_Surface* surface, bool owned);
    virtual const AUXInterval& GetUInterval() const { return uRange_; }
    virtual const AUXInterval& GetVInterval() const { return vRange_; }
    virtual void SetUInterval(const AUXInterval& range) { uRange_ = range; }
    virtual void SetVInterval(const AUXInterval& range) { vRange_ = range; }
    /// The subtype's own host surface, which the caller frees; null in the base.
    virtual KaGeSurface* GetGeExternalSurface() const { return nullptr; }
    /// The base copies the stored approximation; false without one.
    virtual bool CalculateNURBS(BS3_Surface& out) const;
    /// `SCException` 5 unless a subtype offers it.
    virtual SCc_NURBSCurve* MakeCrossSection(const SCc_NURBSCurve* spine, double t) const;
    /// The surface swept by this subtype's cross sections along `spine`, which the caller frees; null when
    /// a section cannot be made, the spine is not clamped with an order of 2 or more, or its control
    /// polygon has a leg of no length.
    SCc_NURBSSurface* MakeNURBSSurface(const SCc_NURBSCurve* spine) const;
    virtual bool isApproximationInfoUpdated() { return level_.value() != kNone; }
    /// Makes the NURBS form the stored approximation; false when there is none.
    virtual bool generateApproximationInfo();

    void Clear();
    /// The cached NURBS form, made on first use; null when there is none, and while it is being made.
    BS3_Surface* GetNurbs() const;
    /// The subtype's data as an exact spline surface; its name for the stream must be "exactsur".
    void ExportAsExactSur(AUXStreamOut& out) const;
    void getSummaryEnvelope(AUXInterval& u, AUXInterval& v) const;
    void setSummaryNoneApproximation(const Enum::Bs_BigForm& u, const Enum::Bs_BigForm& v,
                                     const Enum::Bs_BigSing& su, const Enum::Bs_BigSing& sv);
    void fillSummaryAndNoneFromFullInfo();
    bool testSplSurVersion(long) const { return true; }

    const Enum::Save_Approx_Level& level() const { return level_; }
    const BS3_Surface* storedApproximation() const { return stored_; }
    const Summary_BS3_Surface& summary() const { return summary_; }
    std::int64_t subtypeVersion() const { return version_; }
    const Enum::Bs_BigForm& uClosure() const { return uClosure_; }
    const Enum::Bs_BigForm& vClosure() const { return vClosure_; }

protected:
    /// The ranges alone, and from version 300 the discontinuity lists: what old records of some
    /// subtypes hold in place of the common block.
    void importRanges(AUXStreamIn& in);
    void exportRanges(AUXStreamOut& out) const;
    /// The two discontinuity lists alone, from version 300, for records that place them themselves.
    void importDiscontinuities(AUXStreamIn& in);
    void exportDiscontinuities(AUXStreamOut& out) const;
    void clearDiscontinuities();
    void setUClosure(std::int32_t closure) { uClosure_.SetValue(closure); }

    static constexpr std::int32_t kFull = 0;
    static constexpr std::int32_t kSummary = 1;
    static constexpr std::int32_t kNone = 2;

private:
    void releaseStored();
    /// Reports an invalid range; true when the sink wants the read or write to fail.
    bool rangesInvalid() const;
    void alignWithSummary(BS3_Surface& surface) const;

    mutable std::unique_ptr<BS3_Surface> cache_;
    mutable bool computing_ = false;
    Enum::Save_Approx_Level level_{kNone};
    double tolerance_ = 0.0;
    BS3_Surface* stored_ = nullptr;
    bool storedOwned_ = true;
    Summary_BS3_Surface summary_;
    Enum::Bs_BigForm uClosure_, vClosure_;
    Enum::Bs_BigSing uSingularity_, vSingularity_;
    AUXInterval uRange_{kRangeTolerance};
    AUXInterval vRange_{kRangeTolerance};
    Discontinuity_info uDiscontinuities_, vDiscontinuities_;
    std::int64_t version_ = 0;
};

} // namespace ACIS
