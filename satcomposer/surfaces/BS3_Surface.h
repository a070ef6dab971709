#pragma once

#include "host/geometry/KaGeNurbSurface.h"
#include "satcomposer/core/AUXCompound.h"
#include "satcomposer/core/AUXLogical.h"

namespace ACIS {

/// A B-spline surface as a model stores it: the host surface, and the closure form and singularity of
/// each direction, which alone carry the stored closure. Its block is written from version 103. The
/// subtype that holds it owns it. Failures are `SCException`s. One thread at a time, as its File.
class BS3_Surface : public KaGeNurbSurface {
public:
    static constexpr std::int64_t kWrittenFrom = 103;
    static constexpr std::int64_t kEnumerationsFrom = 200;
    static constexpr double kKnotTolerance = 1e-9;
    /// The highest degree the host evaluates.
    static constexpr std::int64_t kMaxDegree = 25;

    BS3_Surface() = default;
    /// A copy of `surface` with the four stored values of `stored`.
    BS3_Surface(const KaGeNurbSurface& surface, const BS3_Surface& stored);
    ~BS3_Surface() override = default;

    /// Damage (a degree outside 1 to 25, knots that descend or multiplicities below 1, no more points
    /// than the degree, counts beyond the bytes left) is `SCException` 2; the surface is then empty.
    virtual AUXStreamIn& Import(AUXStreamIn& in);
    /// `SCException` 3 below version 103, before anything is written.
    virtual AUXStreamOut& Export(AUXStreamOut& out) const;

    void Clear();
    /// "nullbs" without control points, else "nurbs" when rational, else "nubs".
    const char* GetType() const;
    long GetUDegree() const { return degreeInU(); }
    long GetVDegree() const { return degreeInV(); }
    const Enum::Bs_Form& GetBsSurfaceUForm() const { return uForm_; }
    const Enum::Bs_Form& GetBsSurfaceVForm() const { return vForm_; }
    const Enum::Bs_Sing& GetBsSurfaceUSing() const { return uSing_; }
    const Enum::Bs_Sing& GetBsSurfaceVSing() const { return vSing_; }
    void SetBsSurfaceUForm(const Enum::Bs_Form& form) { uForm_.SetValue(form.value()); }
    void SetBsSurfaceVForm(const Enum::Bs_Form& form) { vForm_.SetValue(form.value()); }
    void SetBsSurfaceUSing(const Enum::Bs_Sing& sing) { uSing_.SetValue(sing.value()); }
    void SetBsSurfaceVSing(const Enum::Bs_Sing& sing) { vSing_.SetValue(sing.value()); }
    long GetNumOfUKnots() const { return uKnots().length(); }
    long GetNumOfVKnots() const { return vKnots().length(); }
    /// Knot `i` of the full vector; 0.0 out of range.
    double GetUKnot(long i) const;
    double GetVKnot(long i) const;
    /// Maps the knots of one direction linearly onto [lo, hi].
    void ScaleUKnots(double lo, double hi) { scaleKnots(true, lo, hi); }
    void ScaleVKnots(double lo, double hi) { scaleKnots(false, lo, hi); }
    /// Offsets the control net by `d` along the surface normal; false, the net unchanged, where it cannot
    /// be moved (a distance that is no finite number, a surface without a normal).
    bool OffsetCtlPoints(double d);
    /// The copy of the host surface and the four values.
    void copyFrom(const BS3_Surface& other);

private:
    struct Properties {
        bool rationalU = false;
        bool rationalV = false;
        int flagsU = 0;
        int flagsV = 0;
    };
    void ReadSplineProperties(AUXStreamIn& in, bool rational, Properties& properties);
    void WriteSplineProperties(AUXStreamOut& out) const;
    static void ReadKnots(AUXStreamIn& in, std::int64_t degree, KaGeKnotVector& knots, std::int64_t entries);
    static void WriteKnots(AUXStreamOut& out, const KaGeKnotVector& knots, int degree);
    void readBody(AUXStreamIn& in, bool rational);
    void scaleKnots(bool inU, double lo, double hi);
    /// Control point (i, j) to write: as read while the host's weighted form still gives it back within
    /// rounding, so that an unchanged net is written value for value.
    KaGePoint3d pointToWrite(int i, int j) const;

    Enum::Bs_Form uForm_;
    Enum::Bs_Form vForm_;
    Enum::Bs_Sing uSing_;
    Enum::Bs_Sing vSing_;
    /// A rational net's control points as read, in the host's order; empty otherwise.
    KaArray<KaGePoint3d> readPoints_;
};

/// The knot lists of a surface kept without its control points, repeated knots included.
class Summary_BS3_Surface {
public:
    virtual ~Summary_BS3_Surface() = default;
    /// Counts beyond the bytes left are `SCException` 2.
    virtual AUXStreamIn& Import(AUXStreamIn& in);
    virtual AUXStreamOut& Export(AUXStreamOut& out) const;

    void SetKnots(const KaArray<double>& u, const KaArray<double>& v);
    long GetNumOfUKnots() const { return static_cast<long>(u_.size()); }
    long GetNumOfVKnots() const { return static_cast<long>(v_.size()); }
    double GetUKnot(long i) const;
    double GetVKnot(long i) const;
    /// [first, last] of one list; unbounded when it is empty.
    AUXInterval GetKnotsInterval(bool u) const;
    void clear() { u_.clear(), v_.clear(); }

private:
    KaArray<double> u_;
    KaArray<double> v_;
};

} // namespace ACIS
