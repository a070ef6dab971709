#pragma once

#include "satcomposer/core/CurveDef.h"
#include "satcomposer/core/Layout.h"
#include "satcomposer/core/NamedObjectFactory.h"
#include "satcomposer/curves/BSCurve.h"
#include "satcomposer/surfaces/SurfaceDef.h"

#include <memory>
#include <span>

namespace ACIS {

ACIS_DECLARE_LOGICAL(AUXLogicalCross, "cross", "non_cross")
ACIS_DECLARE_LOGICAL(AUXLogicalSmooth, "smooth", "non_smooth")

namespace Enum {
ACIS_DECLARE_ENUM(SfType, {"cylinder", 0}, {"torus", 1}, {"pipe", 2}, {"given_twist", 3})
} // namespace Enum

/// One boundary piece of a vertex blend: a few shared values, then those of its kind. Persistence only;
/// the vertex blend owns it and writes its name in front of its data as a name token. One thread at a
/// time, as for the blend's File.
class BdyGeom : public BASE_OBJECT, public NamedObjectFactory<BdyGeom, AUXEntityName, const char*> {
public:
    static constexpr std::int64_t kNoBaseFlagsAt = 105;
    static constexpr std::int64_t kLongNamesFrom = 200;

    explicit BdyGeom(File* file) : BASE_OBJECT(file) {}

    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;

    /// "2", "circle", "1", "plane", "0", "pcurve", "3", "deg", then the end row.
    static std::span<const Row> FactoryMap();
    /// A name token matched ignoring case, then the data; an unknown name is reported and is
    /// `SCException` 6.
    static std::unique_ptr<BdyGeom> ReadInline(File* file, AUXStreamIn& in);
    static void WriteInline(const BdyGeom& boundary, AUXStreamOut& out);

protected:
    /// The kind's own data, after the shared values.
    virtual void importKind(InArchive& ar) = 0;
    virtual void exportKind(OutArchive& ar) const = 0;

private:
    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self);

    AUXLogicalCross cross_;
    KaGeVector3d direction_{0, 0, 0};
    AUXLogicalSmooth smoothFirst_;
    AUXLogicalSmooth smoothSecond_;
    double baseValue_ = 0.0;
};

/// The virtual halves of a kind whose data its `layout` describes.
#define ACIS_BDYGEOM_KIND                                                                                    \
protected:                                                                                                   \
    void importKind(InArchive& ar) override;                                                                 \
    void exportKind(OutArchive& ar) const override;

class BdyGeom_Plane final : public BdyGeom {
public:
    using BdyGeom::BdyGeom;
    KaAnsiString GetName(long version) const override { return version < kLongNamesFrom ? "1" : "plane"; }
    ACIS_BDYGEOM_KIND

private:
    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self);

    KaGeVector3d vector_{0, 0, 0};
    double values_[2] = {};
    std::unique_ptr<CurveDef> curve_;
};

class BdyGeom_DegPoint final : public BdyGeom {
public:
    using BdyGeom::BdyGeom;
    KaAnsiString GetName(long version) const override { return version < kLongNamesFrom ? "3" : "deg"; }
    ACIS_BDYGEOM_KIND

private:
    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        ar(self.vectors_[0], self.vectors_[1], self.vectors_[2]);
    }

    KaGeVector3d vectors_[3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
};

class BdyGeom_PCurve final : public BdyGeom {
public:
    using BdyGeom::BdyGeom;
    KaAnsiString GetName(long version) const override { return version < kLongNamesFrom ? "0" : "pcurve"; }
    ACIS_BDYGEOM_KIND

private:
    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self);

    std::unique_ptr<SurfaceDef> surface_;
    BS2_Curve curve2d_;
    AUXLogicalReverse reversed_;
    double value_ = 0.0;
};

class BdyGeom_Circle final : public BdyGeom {
public:
    static constexpr std::int64_t kLegacyVersion = 106;
    static constexpr std::int64_t kSfTypeFrom = 200;

    using BdyGeom::BdyGeom;
    KaAnsiString GetName(long version) const override { return version < kLongNamesFrom ? "2" : "circle"; }
    const Enum::SfType& sfType() const { return sfType_; }
    ACIS_BDYGEOM_KIND

private:
    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self);
    template <class Archive, class Self>
    static void legacyLayout(Archive& ar, Self& self);
    template <class Archive, class Self>
    static void sfTypeLayout(Archive& ar, Self& self);

    std::unique_ptr<CurveDef> curve_;
    std::int64_t legacyPointFlag_ = 0;
    std::int64_t legacyTailLong_ = 0;
    std::int64_t legacyLong_ = 0;
    Enum::SfType sfType_;
    BS2_Curve pipeCurve2d_;
    AUXLogicalReverse pipeReversed_;
    double pipeValue_ = 0.0;
    KaGeVector3d twistVectors_[2] = {{0, 0, 0}, {0, 0, 0}};
    KaGePoint3d point_;
    double values_[2] = {};
    AUXLogicalReverse reversed_;
};

} // namespace ACIS
