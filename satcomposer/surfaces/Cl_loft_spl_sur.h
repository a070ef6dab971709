#pragma once

#include "satcomposer/surfaces/NetSkinBaseCurve.h"
#include "satcomposer/surfaces/Spl_sur.h"

namespace ACIS {

/// A closed loft: a main section curve, section curves with a parameter each, two optional end curves,
/// options, a vector or a spline curve, an interval and, where the interval is bounded, a second spline
/// curve. The common block comes first and no flag follows. Only its stored approximation gives it a
/// shape; before its record existed it is written as an exact spline surface. It owns its curves.
/// It belongs to its File and is used from one thread at a time, as the File is. Damage read is `SCException`
/// 2; writing one that lacks a part, as only an unfinished read leaves it, is 6.
class Cl_loft_spl_sur final : public Spl_sur {
public:
    static constexpr std::int64_t kOwnRecordFrom = 21500;
    static constexpr std::int64_t kDefaultVersion = 21201;
    static constexpr std::int64_t kVectorKind = 0;
    static constexpr std::int64_t kSplineKind = 1;

    explicit Cl_loft_spl_sur(File* file) : Spl_sur(file) {}
    ~Cl_loft_spl_sur() override;

    /// A kind other than 0 and 1 is `SCException` 6, as are unknown names; false counts are 2.
    AUXStreamIn& Import(AUXStreamIn& in) override;
    /// Below 21500 the exact-surface form, which needs a NURBS form (`SCException` 6).
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long version) const override;
    std::int64_t getDefaultVersion() const override { return kDefaultVersion; }
    /// Resets the options, the option long and the vector; curves, kind and interval stay.
    void Clear();

    const NetSkinBaseCurve& mainCurve() const { return main_; }
    const std::vector<NetSkinBaseCurve>& sectionCurves() const { return sections_; }
    const std::vector<double>& sectionParameters() const { return parameters_; }
    std::int64_t kind() const { return kind_; }
    const AUXInterval& interval() const { return interval_; }
    /// The curve after the kind, and the one after a bounded interval.
    const BS3_Curve& spline() const { return spline_; }
    const BS3_Curve& intervalSpline() const { return intervalSpline_; }
    const KaGeVector3d& vector() const { return vector_; }

private:
    /// One end: its two options, and where either holds, its curve and value.
    struct End {
        AUXLogicalTF a, b;
        NetSkinBaseCurve curve;
        double value = 0.0;
        bool present() const { return a || b; }
    };

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self);
    template <class Archive, class Self>
    static void sections(Archive& ar, Self& self);
    template <class Archive, class EndOf>
    static void endCurve(Archive& ar, File* file, EndOf& end);

    NetSkinBaseCurve main_;
    std::vector<NetSkinBaseCurve> sections_;
    std::vector<double> parameters_;
    End first_;
    std::int64_t kind_ = kVectorKind;
    AUXInterval interval_{kRangeTolerance};
    BS3_Curve spline_;
    KaGeVector3d vector_{0, 0, 0};
    AUXLogicalTF leading_;
    std::int64_t optionLong_ = 0;
    End second_;
    BS3_Curve intervalSpline_;
};

} // namespace ACIS
