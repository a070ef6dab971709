#pragma once

#include "satcomposer/core/Entity.h"
#include "satcomposer/core/Layout.h"

namespace ACIS {

/// The base of every attribute record: after the entity head, the next and previous attribute of the
/// owner's chain and the owner.
class Attrib : public ENTITY {
public:
    explicit Attrib(File* file) : ENTITY(file) { kind_ = RecordKind::kAttrib; }
    static bool classof(RecordKind k) { return k == RecordKind::kAttrib; }
    /// Every attribute class has the kind of `Attrib`.
    using KindSharedBy = Attrib;

    ACIS_LAYOUT_IO(ENTITY)
    KaAnsiString GetName(long) const override { return "attrib"; }
    void ResolvePointers(bool explode) override;

    Attrib* next() const { return next_.get<Attrib>(); }
    Attrib* previous() const { return previous_.get<Attrib>(); }
    ENTITY* owner() const { return owner_.GetEntity(); }
    const AUXPointer& nextPointer() const { return next_; }

private:
    friend class ENTITY;

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        ar(self.next_, self.previous_, self.owner_);
    }

    AUXPointer next_;
    AUXPointer previous_;
    AUXPointer owner_;
};

/// The "asmheader" record, first in every model; an entity despite its name.
class Attrib_Unknown_AsmHeader final : public ENTITY {
public:
    static constexpr const char* kDefaultText = "208.0.4.7009";

    explicit Attrib_Unknown_AsmHeader(File* file) : ENTITY(file) { kind_ = RecordKind::kAsmHeader; }
    static bool classof(RecordKind k) { return k == RecordKind::kAsmHeader; }
    static ENTITY* Create_(File* file, const AUXEntityName&) { return new Attrib_Unknown_AsmHeader(file); }

    ACIS_LAYOUT_IO(ENTITY)
    KaAnsiString GetName(long) const override { return "asmheader"; }
    const KaAnsiString& text() const { return text_; }

private:
    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        ar(self.text_);
    }

    KaAnsiString text_ = kDefaultText;
};

} // namespace ACIS
