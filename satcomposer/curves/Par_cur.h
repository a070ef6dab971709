#pragma once

#include "satcomposer/curves/IntCurSubtypes.h"
#include "satcomposer/curves/Intcurve.h"
#include "satcomposer/curves/Law.h"

namespace ACIS {

/// The base of the subtypes of parameter-space curves: a 2D spline on a surface. The File owns them; an
/// explicit curve owns its surface where its flag says. Failures are `SCException`s. One thread at a time.
class Par_cur : public SUBTYPE_OBJECT {
public:
    using SUBTYPE_OBJECT::SUBTYPE_OBJECT;
    virtual const BS2_Curve* GetCurve() const = 0;
    virtual const SurfaceDef* GetSurface() const = 0;
};

/// An explicit curve: the spline block, its fit tolerance and the surface it lies on.
class Exp_par_cur : public Par_cur {
public:
    explicit Exp_par_cur(File* file) : Par_cur(file), surface_(nullptr, true) {}
    Exp_par_cur(File* file, const BS2_Curve& curve) : Exp_par_cur(file) { curve_ = curve; }

    /// An unknown surface name is reported and is `SCException` 6.
    AUXStreamIn& Import(AUXStreamIn& in) override;
    /// `SCException` 6 without a surface.
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long version) const override { return intCurName(version, "exppc", "exp_par_cur"); }

    const BS2_Curve* GetCurve() const override { return &curve_; }
    BS2_Curve* GetCurve() { return &curve_; }
    const SurfaceDef* GetSurface() const override { return surface_.get(); }
    void SetSurface(SurfaceDef* surface, bool owns) { surface_.set(surface, owns); }
    void SetTolerance(double tolerance) { tolerance_ = tolerance; }

private:
    BS2_Curve curve_;
    double tolerance_ = 0.0;
    Held<SurfaceDef> surface_;
};

/// An explicit curve with a law and its range.
class Law_par_cur final : public Exp_par_cur {
public:
    explicit Law_par_cur(File* file) : Exp_par_cur(file), law_(file) {}
    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long version) const override { return intCurName(version, "lawpc", "law_par_cur"); }

private:
    LawDef law_;
    KaGeInterval range_{KaGeInterval::kDefaultTolerance};
};

/// One of the two parameter-space curves of an embedded intcurve, as the surface choice says.
class Imp_par_cur final : public Par_cur {
public:
    explicit Imp_par_cur(File* file) : Par_cur(file), intcurve_(file), choice_(true) {}
    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long version) const override { return intCurName(version, "imppc", "imp_par_cur"); }
    const BS2_Curve* GetCurve() const override;
    const SurfaceDef* GetSurface() const override;

private:
    IntcurveDef intcurve_;
    AUXLogicalSurf choice_;
};

} // namespace ACIS
