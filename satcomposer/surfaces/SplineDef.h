#pragma once

#include "satcomposer/surfaces/Spl_sur.h"
#include "satcomposer/surfaces/Surface.h"

namespace ACIS {

/// A spline surface: a sense and one subtype, whose geometry it presents. The File owns the subtype.
/// Failures and threads as for every definition.
class SplineDef final : public SurfaceDef {
public:
    static constexpr std::int64_t kReverseFrom = 103;

    /// A new empty definition bound to `file`.
    static std::unique_ptr<SurfaceDef> Create(File* file) { return std::make_unique<SplineDef>(file); }
    explicit SplineDef(File* file);
    ~SplineDef() override;

    AUXStreamIn& Import(AUXStreamIn& in) override;
    /// Without a subtype there is nothing to write: `SCException` 6.
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    int getSurfaceType() const override { return KaGe::kNurbSurface; }
    /// The subtype's own host surface, else a bounded surface over a copy of its NURBS form; null when
    /// it has neither.
    KaGeSurface* GetSurface() const override;
    bool Project(const KaGePoint3d&, KaGePoint3d&) const override { return false; }
    /// The subtype's whole NURBS form, whatever the ranges.
    bool GetSurfaceAsNurb(KaGeNurbSurface& out, const KaGeInterval& u, const KaGeInterval& v) const override;
    KaAnsiString GetName(long) const override { return "spline"; }

    /// `SCException` 6 when a subtype is already attached.
    virtual void SetSubType(SUBTYPE_OBJECT* subtype);
    virtual SUBTYPE_OBJECT* GetSubType() { return subtype_; }
    virtual AUXLogicalReverse GetReversed() const { return reverse_; }
    virtual void SetReversed(AUXLogicalReverse reverse) { reverse_ = reverse; }
    const SUBTYPE_OBJECT* subtype() const { return subtype_; }
    /// Lets go of the subtype, which stays with the File.
    void forgetSubType();

    /// The subtype's NURBS form, which the subtype keeps; null without one.
    const KaGeNurbSurface* GetGeNurbs() const;

private:
    AUXLogicalReverse reverse_;
    SUBTYPE_OBJECT* subtype_ = nullptr;
};

/// A spline surface record, "spline-surface". Below version 103 it starts with an integer that is read
/// and dropped.
class Spline final : public SurfaceRecord<SplineDef> {
public:
    static constexpr std::int64_t kLeadingIntegerBefore = 103;

    explicit Spline(File* file) : SurfaceRecord(file) {}
    Spline(File* file, SUBTYPE_OBJECT* subtype, bool reversed);

    /// A record whose subtype, or a curve, surface or subtype inside it, is of a kind not built yet keeps
    /// the rest of its tokens, as an unknown record does, and writes them back as read.
    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long version) const override;

protected:
    void importLeading(AUXStreamIn& in) override;

private:
    bool unbuiltSubtypeAhead(AUXStreamIn& in) const;
    /// Whether a failed read met data of a kind not built yet, rather than damage.
    bool readsUnbuiltData(const SCException& error, std::int64_t firstNumber) const;
    bool kept_ = false;
};

} // namespace ACIS
