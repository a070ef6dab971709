#pragma once

#include "satcomposer/core/Entity.h"
#include "satcomposer/surfaces/SurfaceDef.h"

namespace ACIS {

/// The base of surface records, each of which embeds one definition. Records written without the
/// standard-save flag carry one more integer. A record belongs to its File and owns its definition;
/// failures are `SCException`s. One thread at a time, as for the File.
class Surface : public ENTITYPatTemplate {
public:
    explicit Surface(File* file) : ENTITYPatTemplate(file) {}
    static bool classof(RecordKind k) { return k == RecordKind::kSurface; }
    /// Every surface record has the kind of `Surface`.
    using KindSharedBy = Surface;

    /// The entity part, then the definition.
    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;

    virtual const SurfaceDef* GetDef() const = 0;
    virtual SurfaceDef* GetDef() = 0;

protected:
    /// The entity part and, without the standard-save flag, the extra integer.
    void importHead(AUXStreamIn& in);
    void exportHead(AUXStreamOut& out) const;
    /// Fields of old versions between the entity part and the definition; none by default.
    virtual void importLeading(AUXStreamIn&) {}

private:
    std::int64_t extra_ = 0;
};

/// A surface record over a definition of class `Def`, named after it: "plane-surface".
template <class Def>
class SurfaceRecord : public Surface {
public:
    template <class... Args>
    explicit SurfaceRecord(File* file, Args&&... args)
        : Surface(file), definition_(file, std::forward<Args>(args)...)
    {
        kind_ = RecordKind::kSurface;
    }

    KaAnsiString GetName(long version) const override { return definition_.GetName(version) + "-surface"; }
    void ChangeOwner(File* file) override
    {
        Surface::ChangeOwner(file);
        definition_.ChangeOwner(file);
    }
    const Def* GetDef() const override { return &definition_; }
    Def* GetDef() override { return &definition_; }

private:
    Def definition_;
};

} // namespace ACIS
