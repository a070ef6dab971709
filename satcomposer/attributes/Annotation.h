/*
 * Reads and writes annotation records; each class hands its own fields to one `layout` that serves
 * both directions. The base record carries a hooked flag, and the split record adds three
 * references and, only when unhooked, three outputs, so the flag must be known before the split's
 * own fields are handled.
 */
#pragma once

#include "satcomposer/attributes/AttribFamily.h"

namespace ACIS {

ACIS_DECLARE_LOGICAL(AUXLogicalHooked, "hooked", "unhooked")

/// A note a modeller leaves beside the topology; an entity, not an attribute.
class Annotation : public ENTITY {
public:
    static constexpr long kHookedVersion = 700;

    explicit Annotation(File* file) : ENTITY(file) {}
    ACIS_LAYOUT_RECORD(ENTITY)
    KaAnsiString GetName(long) const override { return "annotation"; }

    bool hooked() const { return hooked_.value(); }

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        // A file below version 700 has no flag, so a record newly read from it keeps the default,
        // hooked.
        if (ar.version() >= kHookedVersion)
            ar(self.hooked_);
    }

private:
    AUXLogicalHooked hooked_{true};
};

/// The annotation of a split, with the three entities it concerns.
class Split_annotation final : public Annotation {
public:
    explicit Split_annotation(File* file) : Annotation(file) {}
    ACIS_LAYOUT_RECORD(Annotation)
    KaAnsiString GetName(long v) const override
    {
        return nameChain("split_annotation", Annotation::GetName(v));
    }

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        for (auto& reference : self.references_)
            ar(reference);
        // The version is tested too, because an unhooked record may be written below 700, where
        // the flag that announces the outputs is absent.
        if (!self.hooked() && ar.version() >= kHookedVersion)
            for (auto& output : self.outputs_)
                ar(output);
    }

private:
    AUXPointer references_[3];
    AUXLogicalOutputEE outputs_[3];
};

} // namespace ACIS
