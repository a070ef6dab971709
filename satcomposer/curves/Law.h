#pragma once

#include "satcomposer/core/AUXTransf.h"
#include "satcomposer/core/CurveDef.h"

#include <memory>
#include <span>
#include <vector>

namespace ACIS {

class SurfaceDef;

/// Data that a law expression refers to, written after its name as a counted string.
class Law_Data : public BASE_OBJECT, public NamedObjectFactory<Law_Data, KaAnsiString, const char*> {
public:
    using BASE_OBJECT::BASE_OBJECT;

    /// "TRANS", "EDGE", "SURF", compared case for case, then the end row.
    static std::span<const Row> FactoryMap();
    /// A name string, then the data; an unknown name is reported and is `SCException` 6.
    static std::unique_ptr<Law_Data> ReadInline(File* file, AUXStreamIn& in);
};

/// A transform: the matrix, its scale and the rotate, reflect and shear logicals.
class Transform_Law_Data final : public Law_Data {
public:
    using Law_Data::Law_Data;
    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long) const override { return "TRANS"; }
    const AUXTransf& transform() const { return transform_; }

private:
    AUXTransf transform_;
};

/// A curve definition written inline, then two reals.
class Curve_law_data final : public Law_Data {
public:
    using Law_Data::Law_Data;
    AUXStreamIn& Import(AUXStreamIn& in) override;
    /// `SCException` 6 without a curve.
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long) const override { return "EDGE"; }
    const CurveDef* curve() const { return curve_.get(); }

private:
    std::unique_ptr<CurveDef> curve_;
    double first_ = 0.0;
    double second_ = 0.0;
};

/// A surface definition written inline, then two ranges.
class Surface_law_data final : public Law_Data {
public:
    explicit Surface_law_data(File* file);
    ~Surface_law_data() override;
    AUXStreamIn& Import(AUXStreamIn& in) override;
    /// `SCException` 6 without a surface.
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long) const override { return "SURF"; }
    const SurfaceDef* surface() const { return surface_.get(); }

private:
    std::unique_ptr<SurfaceDef> surface_;
    AUXInterval first_{KaGeInterval::kDefaultTolerance};
    AUXInterval second_{KaGeInterval::kDefaultTolerance};
};

/// A law: an expression in X, kept as text and never evaluated, and the data it refers to, which it
/// owns. An unknown datum name is reported and is `SCException` 6. One thread at a time, as its File.
class LawDef final : public BASE_OBJECT {
public:
    static constexpr const char* kNullLaw = "null_law";

    explicit LawDef(File* file) : BASE_OBJECT(file) {}
    ~LawDef() override;

    /// An unknown datum name is reported and is `SCException` 6; a count beyond the bytes left is 2.
    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    static std::unique_ptr<LawDef> CreateFromStream(File* file, AUXStreamIn& in);
    static void SaveToStream(const LawDef* law, AUXStreamOut& out);

    /// Drops the data; the expression stays.
    void Clear();
    // These set the expression alone; the data stay.
    void CreateNullLaw() { expression_ = kNullLaw; }
    /// The number with a decimal point whatever the locale.
    void CreateConstLaw(double d);
    /// "VEC(x,y,z)" with decimal points.
    void CreateConstVecLaw(const KaGeVector3d& v);
    void CreateLawFromString(const char* s) { expression_ = s; }

    const KaAnsiString& expression() const { return expression_; }
    bool isNull() const;
    std::int64_t subLawCount() const { return count_; }
    const Law_Data* subLaw(std::size_t i) const { return i < data_.size() ? data_[i].get() : nullptr; }

private:
    KaAnsiString expression_ = kNullLaw;
    std::int64_t count_ = 0;
    std::vector<std::unique_ptr<Law_Data>> data_;
};

} // namespace ACIS
