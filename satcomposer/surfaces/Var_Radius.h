#pragma once

#include "satcomposer/core/Layout.h"
#include "satcomposer/core/NamedObjectFactory.h"
#include "satcomposer/curves/BSCurve.h"

#include <memory>
#include <span>

namespace ACIS {

ACIS_DECLARE_LOGICAL(AUXLogicalCalibrated, "calibrated", "uncalibrated")

/// How a blend's radius varies along it: the data only, read, kept and written back. No radius is
/// evaluated. The owner writes the kind's name in front of the data as a name token. Its owner (a blend
/// or a cross section) owns it; one thread at a time, as for the owner's File.
class Var_Radius : public BASE_OBJECT, public NamedObjectFactory<Var_Radius, AUXEntityName, const char*> {
public:
    static constexpr std::int64_t kKindFrom = 22300;

    explicit Var_Radius(File* file) : BASE_OBJECT(file) {}

    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long) const override { return "var_radius"; }
    /// Computes nothing and leaves `out` untouched.
    virtual void eval(double, double*) const {}
    /// False where `version` cannot hold the function, so that writing it there fails.
    virtual bool writableAt(std::int64_t) const { return true; }

    /// "var_radius", "two_ends", "elliptical", "fixed_width", "functional", "edge_offset", then the end
    /// row.
    static std::span<const Row> FactoryMap();
    /// A name token, matched ignoring case, then the data; an unknown name is reported and is
    /// `SCException` 6.
    static std::unique_ptr<Var_Radius> ReadInline(File* file, AUXStreamIn& in);
    static void WriteInline(const Var_Radius& radius, AUXStreamOut& out);

    const Enum::Unknown& radiusKind() const { return radiusKind_; }
    bool calibrated() const { return calibrated_; }

protected:
    template <class Archive, class Self>
    static void baseLayout(Archive& ar, Self& self)
    {
        if (ar.version() >= kKindFrom)
            ar(self.radiusKind_);
        ar(self.calibrated_, self.baseValues_[0], self.baseValues_[1]);
    }

private:
    Enum::Unknown radiusKind_;
    AUXLogicalCalibrated calibrated_;
    double baseValues_[2] = {};
};

/// A radius running from one value to another.
class Var_rad_two_ends final : public Var_Radius {
public:
    using Var_Radius::Var_Radius;
    ACIS_LAYOUT_IO(Var_Radius)
    KaAnsiString GetName(long) const override { return "two_ends"; }

private:
    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        ar(self.ends_[0], self.ends_[1]);
    }

    double ends_[2] = {};
};

/// A rotated ellipse. Before version 200 its record starts with its own values.
class Var_rad_rot_ellipse final : public Var_Radius {
public:
    static constexpr std::int64_t kBaseDataFrom = 200;

    using Var_Radius::Var_Radius;
    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long) const override { return "elliptical"; }

private:
    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        if (ar.version() >= kBaseDataFrom)
            baseLayout(ar, self);
        for (auto& value : self.ellipseValues_)
            ar(value);
        ar(self.side_);
    }

    double ellipseValues_[6] = {};
    AUXLogicalSide side_{true};
};

/// A radius of fixed width, or one offset from an edge: the base data and one value.
template <const char* Name>
class Var_rad_one_value : public Var_Radius {
public:
    using Var_Radius::Var_Radius;
    ACIS_LAYOUT_IO(Var_Radius)
    KaAnsiString GetName(long) const override { return Name; }

private:
    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        ar(self.value_);
    }

    double value_ = 0.0;
};

inline constexpr char kFixedWidthName[] = "fixed_width";
inline constexpr char kEdgeOffsetName[] = "edge_offset";

class Var_rad_fixed_width final : public Var_rad_one_value<kFixedWidthName> {
public:
    using Var_rad_one_value::Var_rad_one_value;
};

/// Read at every version; versions before 20800 cannot hold it (`SCException` 10, nothing written).
class Var_rad_edge_offset final : public Var_rad_one_value<kEdgeOffsetName> {
public:
    static constexpr std::int64_t kWritableFrom = 20800;

    using Var_rad_one_value::Var_rad_one_value;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    bool writableAt(std::int64_t version) const override { return version >= kWritableFrom; }
};

/// A radius given by a 2D spline.
class Var_rad_functional final : public Var_Radius {
public:
    using Var_Radius::Var_Radius;
    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long) const override { return "functional"; }

private:
    BS2_Curve spline_;
};

} // namespace ACIS
