#pragma once

#include "satcomposer/core/Layout.h"

namespace ACIS {

class Edge;

/// The use of an edge by a loop or a wire. The partners of an edge form a ring.
class Coedge : public ENTITYPatTemplate {
public:
    static constexpr std::int64_t kLogicalSenseFrom = 202;
    static constexpr std::int64_t kCarriedFrom = 21800;

    explicit Coedge(File* file) : ENTITYPatTemplate(file) { kind_ = RecordKind::kCoedge; }
    static bool classof(RecordKind k) { return k == RecordKind::kCoedge || k == RecordKind::kTcoedge; }
    ACIS_LAYOUT_RECORD(ENTITYPatTemplate)
    KaAnsiString GetName(long) const override { return "coedge"; }

    Coedge* GetNext() const { return next_.get<Coedge>(); }
    Coedge* GetPrevious() const { return previous_.get<Coedge>(); }
    Coedge* GetPartner() const { return partner_.get<Coedge>(); }
    Edge* GetEdge() const { return edge_.get<Edge>(); }
    /// A loop, or the wire of a wire coedge.
    ENTITY* GetOwner() const { return owner_.GetEntity(); }
    const AUXPointer& pcurvePointer() const { return pcurve_; }
    /// True for a coedge along its edge.
    bool GetSense() const { return !reversed_.value(); }
    void SetNext(ENTITY* coedge) { next_.set(coedge); }
    void SetPrevious(ENTITY* coedge) { previous_.set(coedge); }
    void SetPartner(ENTITY* coedge) { partner_.set(coedge); }

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        ar(self.next_, self.previous_, self.partner_, self.edge_);
        if (ar.version() >= kLogicalSenseFrom) {
            ar(self.reversed_);
        } else {
            // Old models store the sense as a number.
            std::int64_t reversed = self.reversed_.value() ? 1 : 0;
            ar(reversed);
            if constexpr (Archive::kReading)
                self.reversed_.set(reversed != 0);
        }
        ar(self.owner_);
        if (ar.version() >= kCarriedFrom)
            ar(self.carried_);
        ar(self.pcurve_);
    }

private:
    AUXPointer next_;
    AUXPointer previous_;
    AUXPointer partner_;
    AUXPointer edge_;
    AUXLogicalReverse reversed_;
    AUXPointer owner_;
    std::int64_t carried_ = 0;
    AUXPointer pcurve_;
};

/// A coedge with a parameter range. From version 21800 an inline curve definition may follow; until
/// the curve definitions are built its tokens are kept as read and written back at those versions.
class Tcoedge final : public Coedge {
public:
    static constexpr std::int64_t kReferenceFrom = 21200;
    static constexpr std::int64_t kDefinitionFrom = 21800;

    explicit Tcoedge(File* file) : Coedge(file) { kind_ = RecordKind::kTcoedge; }
    static bool classof(RecordKind k) { return k == RecordKind::kTcoedge; }
    ACIS_LAYOUT_RECORD(Coedge)
    KaAnsiString GetName(long version) const override { return "tcoedge-" + Coedge::GetName(version); }

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        ar(self.first_, self.second_);
        if (ar.version() >= kReferenceFrom)
            ar(self.further_);
        if (ar.version() < kDefinitionFrom)
            return;
        ar(self.definitionFlag_);
        if (ar.binary() || self.definitionFlag_ != 0)
            ar(self.definition_);
    }

private:
    double first_ = 0;
    double second_ = 0;
    AUXPointer further_;
    std::int64_t definitionFlag_ = 0;
    AUXUnknownDataString definition_;
};

} // namespace ACIS
