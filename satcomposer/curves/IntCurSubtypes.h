#pragma once

#include "satcomposer/curves/Int_cur.h"
#include "satcomposer/curves/Law.h"

// The subtypes of intcurves that record how the curve was made. The File owns each of them; each owns
// the curve, surface, law and deformation definitions that it read, and writes them back unread.
// Failures are `SCException`s; one thread at a time, as the File.

namespace ACIS {

class Deformation;

/// Subtype names: the short one below version 21200, the long one from it.
KaAnsiString intCurName(long version, const char* shortName, const char* longName);

/// An exact spline: a range from version 201, and the two extensions from 21500.
class Exact_int_cur final : public Int_cur {
public:
    static constexpr std::int64_t kExtensionsFrom = 21500;
    static constexpr std::int32_t kUnextended = 4;

    explicit Exact_int_cur(File* file) : Int_cur(file) {}
    /// Holds a copy of the curve as its approximation.
    Exact_int_cur(File* file, const KaGeNurbCurve3d& curve);
    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long version) const override
    {
        return intCurName(version, "exactcur", "exact_int_cur");
    }

private:
    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self);

    AUXInterval range_{KaGeInterval::kDefaultTolerance};
    Enum::IntCurveExtendType startExtension_{kUnextended};
    Enum::IntCurveExtendType endExtension_{kUnextended};
};

/// The intersection of the two surfaces.
class Int_int_cur final : public Int_cur {
public:
    using Int_cur::Int_cur;
    KaAnsiString GetName(long version) const override
    {
        return intCurName(version, "surfintcur", "int_int_cur");
    }
    /// Does nothing: the curve holds no reference to resolve.
    virtual void ResolvePointers() {}
};

/// A curve on one of the two surfaces, which a logical chooses from version 105.
class Surf_int_cur : public Int_cur {
public:
    static constexpr std::int64_t kChoiceFrom = 105;
    using Int_cur::Int_cur;
    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long version) const override
    {
        return intCurName(version, "surfcur", "surf_int_cur");
    }

private:
    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self);

protected:
    AUXLogicalSurf choice_;
};

/// A blend's curve on one surface.
class Blend_int_cur final : public Surf_int_cur {
public:
    using Surf_int_cur::Surf_int_cur;
    KaAnsiString GetName(long version) const override
    {
        return intCurName(version, "bldcur", "blend_int_cur");
    }
};

/// A parameter line: the surface choice, then from 21700 a flag.
class Par_int_cur final : public Int_cur {
public:
    static constexpr std::int64_t kFlagFrom = 21700;
    explicit Par_int_cur(File* file) : Int_cur(file) { Clear(); }
    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long version) const override { return intCurName(version, "parcur", "par_int_cur"); }
    void Clear();
    /// True names the first surface ("surf1"), false the second.
    bool surfaceSelector() const { return choice_.value(); }
    void SetSurfaceSelector(bool first) { choice_.set(first); }

private:
    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self);

    AUXLogicalSurf choice_;
    AUXLogicalTF flag_;
};

/// An offset intersection: two reals.
class Off_int_cur final : public Int_cur {
public:
    using Int_cur::Int_cur;
    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long version) const override
    {
        return intCurName(version, "offintcur", "off_int_cur");
    }

private:
    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self);

    double first_ = 0.0, second_ = 0.0;
};

/// A curve offset from a base curve: two reals and a vector, then two laws from 202, else two reals.
class Offset_int_cur final : public Int_cur {
public:
    static constexpr std::int64_t kLawsFrom = 202;
    explicit Offset_int_cur(File* file) : Int_cur(file), law1_(file), law2_(file) {}
    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long version) const override
    {
        return intCurName(version, "offsetintcur", "offset_int_cur");
    }
    void clear();

private:
    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self);

    std::unique_ptr<CurveDef> base_;
    double first_ = 0.0, second_ = 0.0;
    KaGeVector3d vector_;
    double third_ = 0.0, fourth_ = 0.0;
    LawDef law1_, law2_;
};

/// The abstract silhouette.
class Silh_int_cur : public Int_cur {
public:
    using Int_cur::Int_cur;
};

/// A silhouette under parallel projection: the view vector and a real.
class Para_silh_int_cur final : public Silh_int_cur {
public:
    using Silh_int_cur::Silh_int_cur;
    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long version) const override
    {
        return intCurName(version, "parasil", "para_silh_int_cur");
    }

private:
    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self);

    KaGeVector3d view_;
    double value_ = 0.0;
};

/// A silhouette under central projection: the eye point.
class Persp_silh_int_cur final : public Int_cur {
public:
    using Int_cur::Int_cur;
    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long version) const override
    {
        return intCurName(version, "perspsil", "persp_silh_int_cur");
    }

private:
    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self);

    KaGePoint3d eye_;
};

/// A curve projected onto a surface: the curve, below 21200 an interval, the surface choice.
class Proj_int_cur final : public Int_cur {
public:
    static constexpr std::int64_t kNoRangeFrom = 21200;
    using Int_cur::Int_cur;
    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long version) const override
    {
        return intCurName(version, "projcur", "proj_int_cur");
    }
    /// The projected curve's interval when bounded, else the approximation's range.
    AUXInterval calcProjIntCurRange() const;
    /// Both bounds within 0.1 of those of `calcProjIntCurRange`.
    bool testProjIntCurRange(const AUXInterval& range) const;
    void clear();

private:
    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self);

    std::unique_ptr<CurveDef> projected_;
    AUXLogicalSurf choice_;
};

/// A part of a base curve: the extension kind and the curve.
class Subset_int_cur final : public Int_cur {
public:
    using Int_cur::Int_cur;
    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long version) const override
    {
        return intCurName(version, "subsetintcur", "subset_int_cur");
    }

private:
    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self);

    Enum::CurveExtensionType extension_;
    std::unique_ptr<CurveDef> base_;
};

/// A curve on an offset surface: two ranges, the base curve, a range and three reals.
class Off_surf_int_cur final : public Int_cur {
public:
    using Int_cur::Int_cur;
    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long version) const override
    {
        return intCurName(version, "offsurfintcur", "off_surf_int_cur");
    }

private:
    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self);

    AUXInterval range1_{KaGeInterval::kDefaultTolerance}, range2_{KaGeInterval::kDefaultTolerance};
    std::unique_ptr<CurveDef> base_;
    AUXInterval range3_{KaGeInterval::kDefaultTolerance};
    double a_ = 0.0, b_ = 0.0, c_ = 1.0;
};

/// A blend's spring curve: its side, an enumeration from 21200, a logical below.
class Spring_int_cur final : public Int_cur {
public:
    static constexpr std::int64_t kSideEnumFrom = 21200;
    static constexpr std::int32_t kMiddle = 1;
    using Int_cur::Int_cur;
    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long version) const override
    {
        return intCurName(version, "blndsprngcur", "spring_int_cur");
    }
    const Enum::LeftRightEdge& side() const { return side_; }

private:
    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self);

    Enum::LeftRightEdge side_{kMiddle};
};

/// A base curve under a deformation. Versions below 21200 know it only as an exact curve.
class Defm_int_cur final : public Int_cur {
public:
    static constexpr std::int64_t kOwnFormFrom = 21200;
    explicit Defm_int_cur(File* file);
    ~Defm_int_cur() override;
    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long version) const override
    {
        return intCurName(version, "exactcur", "defm_int_cur");
    }
    void Clear();

private:
    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self);

    std::unique_ptr<CurveDef> base_;
    std::unique_ptr<Deformation> deformation_;
};

/// A curve of a surface-surface blend: a surface and a parameter curve. Versions below 21200 know it
/// only as an exact curve.
class Sss_int_cur final : public Int_cur {
public:
    static constexpr std::int64_t kOwnFormFrom = 21200;
    using Int_cur::Int_cur;
    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long version) const override
    {
        return intCurName(version, "exactcur", "sss_int_cur");
    }
    void Clear();

private:
    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self);

    std::unique_ptr<SurfaceDef> surface_;
    BS2_Curve pcurve_;
};

} // namespace ACIS
