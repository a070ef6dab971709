#pragma once

#include "satcomposer/core/AUXLogical.h"
#include "satcomposer/core/Subtype.h"
#include "satcomposer/curves/BSCurve.h"
#include "satcomposer/curves/Discontinuity_info.h"
#include "satcomposer/surfaces/SurfaceDef.h"

#include <memory>

namespace ACIS {

/// A pointer that may own or borrow its object: a new object replaces the old, which is deleted only
/// when it was owned.
template <class T>
class Held {
public:
    Held() = default;
    Held(T* object, bool own) { set(object, own); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() { release(); }

    void set(T* object, bool own)
    {
        if (object == object_) {
            owned_ = own;
            return;
        }
        release();
        object_ = object;
        owned_ = own;
    }
    T* get() const { return object_; }
    bool owned() const { return owned_; }

private:
    void release()
    {
        if (owned_)
            delete object_;
        object_ = nullptr;
    }

    T* object_ = nullptr;
    bool owned_ = false;
};

/// The base of the subtypes of intcurves: a stored approximation whose extent the approximation level
/// chooses (a full B-spline, a knot summary, or a range alone), the two surfaces the curve lies on with
/// a parameter-space curve on each, a second interval, discontinuities and a trailing number. The File
/// owns it; it owns its surfaces and approximation where their flags say, and always its cached host curve.
/// Failures are `SCException`s. Its const queries may rebuild the approximation, so one thread at a time.
class Int_cur : public SUBTYPE_OBJECT {
public:
    static constexpr std::int64_t kDefaultVersion = 21500;
    static constexpr std::int64_t kOwnVersionFrom = 21500;
    static constexpr std::int64_t kLevelFrom = 500;
    static constexpr std::int64_t kSecondIntervalFrom = 107;
    static constexpr std::int64_t kDiscontinuitiesFrom = 300;
    static constexpr std::int64_t kTrailingFrom = 21200;
    static constexpr std::int64_t kExactRangeFrom = 201;

    explicit Int_cur(File* file);
    ~Int_cur() override;

    /// The base data; damage is `SCException` 2 or 6, an inconsistency under a strict sink 11.
    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    /// Reports a curve without 2D or 3D data, one without 3D data below version 500 (rebuilt when the
    /// sink fixes errors), and an approximation that strays from a parameter-space curve by more than
    /// the fit tolerance. Nothing without a sink.
    void audit(SCAuditInfo* sink) override;
    virtual void ImportVer(AUXStreamIn& in, long defaultVersion);
    virtual void ExportVer(AUXStreamOut& out) const;
    /// The base data and, from version 201, the second interval again: an exact curve's record.
    void ExportAsExactcur(AUXStreamOut& out) const;

    /// The curve takes the place of the approximation, owned by this, for the caller to fill.
    virtual void AddBS3_Curve(BS3_Curve** result);
    /// A curve with data makes the level "full".
    virtual void SetBS3_Curve(BS3_Curve* curve, bool own);
    virtual void SetSurface1(SurfaceDef* surface, bool own) { surface1_.set(surface, own); }
    virtual void SetSurface2(SurfaceDef* surface, bool own) { surface2_.set(surface, own); }
    /// On the approximation; `SCException` 6 without one.
    virtual double GetParameterByPoint(const KaGePoint3d& point) const;
    /// The approximation's; 0 without one.
    virtual double GetPeriod() const;
    /// The approximation when it holds data; null otherwise. A summary is first rebuilt from a
    /// parameter-space curve.
    virtual BS3_Curve* GetCurve() const;
    /// Whether the approximation is closed; `SCException` 6 without one.
    bool isPeriodic() const;

    /// `SCException` 6 for a null curve or a fit tolerance of about 0; the level stays.
    void setApproxLevel2Full(const BS3_Curve* curve, double fitTolerance);
    void setApproxLevel2None(const AUXInterval& range, const Enum::Bs_BigForm& closure);
    /// Rebuilds a missing approximation from the first usable parameter-space curve: a NURBS fit on the
    /// surface's NURBS form, else a host curve through the surface, kept in the cache. True when nothing
    /// was missing or the rebuild worked.
    bool RestoreSummaryCurve() const;
    bool RestoreSummaryCurve(const KaGeNurbCurve2d* pcurve, const KaGeNurbSurface& surface) const;
    bool RestoreSummaryCurve(const KaGeNurbCurve2d* pcurve, const KaGeSurface& surface) const;
    void GetPSpaceCurves(const BS2_Curve*& pcurve1, const SurfaceDef*& surface1, const BS2_Curve*& pcurve2,
                         const SurfaceDef*& surface2) const;

    double fitTolerance() const { return fitTolerance_; }
    void SetFitTolerance(double tolerance) { fitTolerance_ = tolerance; }
    /// The first and second parameter-space curves, for builders that fill them.
    BS2_Curve& firstPCurve() { return pcurve1_; }
    BS2_Curve& secondPCurve() { return pcurve2_; }
    const BS2_Curve& firstPCurve() const { return pcurve1_; }
    const BS2_Curve& secondPCurve() const { return pcurve2_; }
    const Enum::Save_Approx_Level& level() const { return level_; }
    std::int64_t ownVersion() const { return version_; }
    const AUXInterval& approximationRange() const { return range_; }
    const Summary_BS3_Curve& summary() const { return summary_; }
    const KaGeCurve3d* cachedCurve() const { return cached_.get(); }

protected:
    enum Level { kFull = 0, kSummary = 1, kNone = 2 };

    void setLevel(std::int32_t level) { level_.SetValue(level); }
    /// The two surfaces and the two parameter-space curves, each followed by a line break.
    void importSurfacesAndPCurves(AUXStreamIn& in);
    void exportSurfacesAndPCurves(AUXStreamOut& out) const;
    /// Drops both surfaces and the approximation, leaving them null, and opens the range.
    void clearGeometry();
    /// Empty surfaces in place of missing ones.
    void setNullSurfaces();
    void setApproximationRange(const AUXInterval& range) { range_ = range; }

private:
    void importApproximation(AUXStreamIn& in, bool& discarded);
    void exportApproximation(AUXStreamOut& out) const;
    void importSurface(AUXStreamIn& in, Held<SurfaceDef>& surface);
    static void exportSurface(AUXStreamOut& out, const SurfaceDef* surface);
    bool pcurveUsable(const BS2_Curve& pcurve, const SurfaceDef* surface) const;
    // Handles an approximation read as "nullbs" at level "full"; true when the curve is marked.
    bool reportDiscarded() const;
    bool strays(const BS2_Curve& pcurve, const KaGeNurbSurface& surface, const KaGeNurbCurve3d& curve) const;
    bool restoreFrom(const BS2_Curve& pcurve, const SurfaceDef& surface, const KaGeInterval& u,
                     const KaGeInterval& v, bool requireNurbs) const;

    Enum::Save_Approx_Level level_;
    std::int64_t version_ = kDefaultVersion;
    mutable std::unique_ptr<KaGeCurve3d> cached_;
    Held<BS3_Curve> approximation_;
    Summary_BS3_Curve summary_;
    double fitTolerance_ = 0.0;
    AUXInterval range_;
    Enum::Bs_BigForm closure_;
    Held<SurfaceDef> surface1_;
    Held<SurfaceDef> surface2_;
    // The rebuild and the audit tighten their knot tolerances.
    mutable BS2_Curve pcurve1_;
    mutable BS2_Curve pcurve2_;
    AUXInterval secondInterval_;
    Discontinuity_info discontinuities_;
    std::int64_t trailing_ = 0;
};

} // namespace ACIS
