#pragma once

#include "host/geometry/KaGeNurbCurve2d.h"
#include "host/geometry/KaGeNurbCurve3d.h"
#include "satcomposer/core/AUXLogical.h"
#include "satcomposer/core/AUXStream.h"

#include <algorithm>
#include <vector>

namespace ACIS {

/// The stored B-spline block of curve and surface data: a type word ("nullbs", "nubs" or "nurbs"), the
/// degree, the closure form, the distinct knots with their multiplicities and the control points. It is
/// no record; the data that embed it read and write it in their place, and own it with its host curve.
/// Damage and versions that cannot hold it are `SCException`s; host errors while the curve is built pass
/// on. One thread at a time, as its File.
class BS_2_3_Curve {
public:
    /// The stored knot list is one short at each end; a degree above this the host cannot build.
    static constexpr long kMaxDegree = 25;
    static constexpr std::int64_t kWritableFrom = 103;
    static constexpr std::int64_t kFormEnumFrom = 200;

    explicit BS_2_3_Curve(unsigned dimension) : dimension_(dimension == 3 ? 3 : 2) {}
    BS_2_3_Curve(const BS_2_3_Curve& other) = default;
    BS_2_3_Curve& operator=(const BS_2_3_Curve& other) = default;
    virtual void createGeCurve(int degree, const KaGeKnotVector& knots, const KaArray<KaGePoint3d>& points,
                               const KaArray<double>& weights, bool periodic) = 0;
    virtual ~BS_2_3_Curve() = default;

    /// Damage is `SCException` 2: knots that do not ascend, a degree below 1, no more control points
    /// than the degree, or counts beyond the bytes left.
    virtual AUXStreamIn& Import(AUXStreamIn& in);
    /// `SCException` 6 below version 103.
    virtual AUXStreamOut& Export(AUXStreamOut& out) const;
    virtual double GetPeriod() const = 0;
    virtual long degree() const = 0;
    virtual KaGeKnotVector knots() const = 0;
    virtual double weightAt(int i) const = 0;
    virtual long GetNumOfNodes() const = 0;
    virtual double minParam() const = 0;
    virtual double maxParam() const = 0;
    virtual void exportControlPoints(AUXStreamOut& out) const = 0;

    const KaAnsiString& GetType() const { return type_; }
    /// Only "nullbs", "nubs" and "nurbs", in any case; other words are ignored.
    void SetType(const char* type);
    bool isNull() const;
    bool isRational() const;
    const Enum::Bs_Form& GetBsCurveForm() const { return form_; }
    void SetBsCurveForm(const Enum::Bs_Form& form) { form_ = form; }
    /// A form keyword or its number; `SCException` 2 for anything else.
    void SetForm(const char* text) { form_.SetValue(std::string_view(text)); }
    unsigned dimension() const { return dimension_; }

    /// Appends the full knot sequence of the stored list: the ends regain the multiplicity they lack.
    static void ReadKnots(AUXStreamIn& in, KaGeKnotVector& knots);

protected:
    void setTypeAndForm(bool rational, bool periodic, bool closed);

private:
    unsigned dimension_;
    KaAnsiString type_ = "nullbs";
    Enum::Bs_Form form_;
};

/// The stored knot list of a host knot vector: distinct values with multiplicities, the ends one lower,
/// and no multiplicity above the degree (a value then takes several entries).
void getKnotsUsingSCRules(const KaGeKnotVector& knots, int degree, KaArray<double>& values,
                          KaArray<int>& multiplicities);

/// The block over a host curve of either dimension: the queries forward to it.
template <class HostCurve>
class BSCurveOf : public BS_2_3_Curve {
public:
    explicit BSCurveOf(unsigned dimension) : BS_2_3_Curve(dimension) {}
    BSCurveOf(unsigned dimension, const HostCurve& curve) : BS_2_3_Curve(dimension), curve_(curve) {}

    /// The whole knot range, whatever the form.
    double GetPeriod() const override
    {
        const KaGeKnotVector knots = curve_.knots();
        return knots.length() > 0 ? knots.endParam() - knots.startParam() : 0.0;
    }
    long degree() const override { return curve_.degree(); }
    KaGeKnotVector knots() const override { return curve_.knots(); }
    double weightAt(int i) const override { return curve_.weightAt(i); }
    long GetNumOfNodes() const override { return curve_.numControlPoints(); }
    double minParam() const override { return curve_.startParam(); }
    double maxParam() const override { return curve_.endParam(); }
    /// Each control point, its weight when the curve is rational, a line break.
    void exportControlPoints(AUXStreamOut& out) const override
    {
        const bool rational = curve_.isRational();
        for (int i = 0; i < curve_.numControlPoints(); ++i) {
            const auto p = curve_.controlPointAt(i);
            out << p.x << p.y;
            if constexpr (requires { p.z; })
                out << p.z;
            if (rational)
                out << curve_.weightAt(i);
            out << AUXNewLine();
        }
    }

    /// Lowers the knot tolerance to a third of the smallest span between knots that differ, where that
    /// is smaller, so that no two distinct knots fall within it.
    void tightenKnotTolerance()
    {
        const KaGeKnotVector knots = curve_.knots();
        double tolerance = knots.tolerance();
        for (int i = 1; i < knots.length(); ++i) {
            const double third = (knots[i] - knots[i - 1]) / 3;
            if (third != 0)
                tolerance = std::min(tolerance, third);
        }
        curve_.setKnotTolerance(tolerance);
    }

    const HostCurve& curve() const { return curve_; }
    /// The held curve, for builders that fill it in place; type and form are theirs to keep right.
    HostCurve& hostCurve() { return curve_; }

protected:
    HostCurve curve_;
};

/// A block of a parameter-space curve.
class BS2_Curve final : public BSCurveOf<KaGeNurbCurve2d> {
public:
    BS2_Curve() : BSCurveOf(2) {}
    BS2_Curve(const BS2_Curve& other) = default;
    BS2_Curve& operator=(const BS2_Curve& other) = default;

    /// Drops z; type and form follow the curve.
    void createGeCurve(int degree, const KaGeKnotVector& knots, const KaArray<KaGePoint3d>& points,
                       const KaArray<double>& weights, bool periodic) override;
    long numOfNodes() const { return GetNumOfNodes(); }
    void SetGeNurbCurve(const KaGeNurbCurve2d* curve);
    /// The box of the control points; false, untouched, without any.
    bool get2dBox(KaGePoint2d& min, KaGePoint2d& max) const;
};

/// A block of a space curve.
class BS3_Curve : public BSCurveOf<KaGeNurbCurve3d> {
public:
    BS3_Curve() : BSCurveOf(3) {}
    BS3_Curve(const BS3_Curve& other) = default;
    BS3_Curve& operator=(const BS3_Curve& other) = default;
    /// Type and form follow the curve.
    explicit BS3_Curve(const KaGeNurbCurve3d& curve);

    /// Type and form stay.
    void createGeCurve(int degree, const KaGeKnotVector& knots, const KaArray<KaGePoint3d>& points,
                       const KaArray<double>& weights, bool periodic) override;
    virtual double GetParameterByPoint(const KaGePoint3d& point) const;
    /// Whether the curve over its whole knot range is closed.
    bool isPeriodic() const;
};

/// The knots alone that an intersection curve keeps in place of its approximation.
class Summary_BS3_Curve {
public:
    Summary_BS3_Curve() = default;
    virtual ~Summary_BS3_Curve() = default;
    /// The count, then the knots; a count beyond the bytes left is `SCException` 2.
    virtual AUXStreamIn& Import(AUXStreamIn& in);
    virtual AUXStreamOut& Export(AUXStreamOut& out) const;

    long GetNumOfKnots() const { return static_cast<long>(knots_.size()); }
    /// Keeps the first knots; ignored for negative counts.
    void SetNumOfKnots(long n);
    double GetKnot(long i) const { return i >= 0 && i < GetNumOfKnots() ? knots_[i] : 0.0; }
    void SetKnot(long i, double value);
    double GetStartKnot() const { return knots_.empty() ? 0.0 : knots_.front(); }
    double GetEndKnot() const { return knots_.empty() ? 0.0 : knots_.back(); }

private:
    std::vector<double> knots_;
};

} // namespace ACIS
