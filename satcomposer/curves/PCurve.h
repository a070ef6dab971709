#pragma once

#include "host/geometry/KaGeNurbCurve2d.h"
#include "satcomposer/core/Layout.h"
#include "satcomposer/core/NamedObjectFactory.h"
#include "satcomposer/curves/Par_cur.h"

#include <memory>
#include <span>

namespace ACIS {

class Curve;

/// The own definition of a parameter-space curve: a sense, a parameter-curve subtype (which the File
/// owns) and a (u, v) offset. Failures are `SCException`s; a curve it cannot give is false. One thread at
/// a time, as its File.
class PCurveDef : public BASE_OBJECT, public NamedObjectFactory<PCurveDef, AUXEntityName, const char*> {
public:
    explicit PCurveDef(File* file) : BASE_OBJECT(file) {}
    static std::unique_ptr<PCurveDef> Create(File* file) { return std::make_unique<PCurveDef>(file); }
    /// The definition names: "pcurve", "null_pcurve", in this order, then the end row. Inline readers
    /// match them ignoring case.
    static std::span<const Row> FactoryMap();

    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long) const override { return "pcurve"; }

    /// The subtype's spline, with the sense and offset; null, outputs untouched, without one.
    const BS2_Curve* GetCurve(bool& reversed, double& du, double& dv) const;
    /// The spline, reversed when the sense says so, then moved by the offset; false without one.
    bool getPCurveAsNurb(KaGeNurbCurve2d& out) const;
    /// A new explicit subtype over the host curve, on the surface, which stays the caller's.
    void initSubCurve(bool reversed, SurfaceDef* surface, const KaGeNurbCurve2d* nurb);
    /// A new explicit subtype: the straight (u, v) segment over the range, on the surface, which it owns.
    void initSubCurve(bool reversed, const KaGeInterval& range, const KaGePoint2d& start,
                      const KaGePoint2d& end, SurfaceDef* surface, bool periodic);

private:
    Exp_par_cur* newSubtype(bool reversed);

    AUXLogicalReverse reversed_;
    SUBTYPE_OBJECT* subtype_ = nullptr;
    double du_ = 0.0, dv_ = 0.0;
};

/// The empty definition: nothing is read or written.
class Null_pcurveDef final : public PCurveDef {
public:
    using PCurveDef::PCurveDef;
    static std::unique_ptr<PCurveDef> Create(File* file) { return std::make_unique<Null_pcurveDef>(file); }
    AUXStreamIn& Import(AUXStreamIn& in) override { return in; }
    AUXStreamOut& Export(AUXStreamOut& out) const override { return out; }
    KaAnsiString GetName(long) const override { return "null_pcurve"; }
};

/// A "pcurve" record: its own definition (kind 0), or the first (1, -1) or second (2, -2) parameter
/// curve of an intcurve record, moved by an offset. One whose subtypes are not all built keeps its data
/// as an unknown record does.
class PCurve final : public ENTITYPatTemplate {
public:
    static constexpr std::int64_t kOffsetFrom = 105;

    explicit PCurve(File* file) : ENTITYPatTemplate(file), definition_(file) { kind_ = RecordKind::kPCurve; }
    static bool classof(RecordKind k) { return k == RecordKind::kPCurve; }

    AUXStreamIn& Import(AUXStreamIn& in) override;
    /// An own definition below version 105 is `SCException` 6.
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    void ResolvePointers(bool explode) override;
    KaAnsiString GetName(long) const override { return kept_ ? KaAnsiString() : KaAnsiString("pcurve"); }

    /// Refers to the curve record's parameter curve, against it when reversed.
    void setPCurve(Curve* curve, bool reversed);
    void initPCurve(bool reversed, SurfaceDef* surface, const KaGeNurbCurve2d* nurb);
    void initPCurve(bool reversed, const KaGeInterval& range, const KaGePoint2d& start,
                    const KaGePoint2d& end, SurfaceDef* surface, bool periodic);
    bool getPCurveAsNurb(KaGeNurbCurve2d& out) const;

    std::int64_t curveKind() const { return curveKind_; }
    const PCurveDef& definition() const { return definition_; }

private:
    void reset();

    std::int64_t extra_ = 1;
    PCurveDef definition_;
    double du_ = 0.0, dv_ = 0.0;
    std::int64_t curveKind_ = 0;
    AUXPointer curve_;
    bool kept_ = false;
};

} // namespace ACIS
