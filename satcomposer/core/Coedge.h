#pragma once

// The records here belong to the File they are registered in, which destroys them; the references
// between records never own. A getter of a reference throws `SCException` 6 while the reference is
// still a record number. A model and its records are used by one thread at a time.

#include "host/brep/KaIBrTopology.h"
#include "satcomposer/core/Layout.h"
#include "satcomposer/core/UnknownPart.h"

#include <memory>
#include <type_traits>

class KaGeCurve3d;
class KaGeEllipArc3d;
class KaGeInterval;
class KaGeNurbCurve2d;
class KaGeNurbCurve3d;
struct KaGePoint3d;

namespace ACIS {

class Curve;
class CurveDef;
class Edge;
class SurfaceDef;
class Loop;
class Vertex;
class Wire;

/// 0 forward, 1 reversed.
enum Orientation : std::int32_t { kForward = 0, kReversed = 1 };
/// 0 keeps the sense of the copied coedge; any other value reverses it.
using CopyState = std::int32_t;

/// The use of an edge by a loop or a wire. The partners of an edge form a ring.
class Coedge : public ENTITYPatTemplate, public KaIBrCoedge {
public:
    static constexpr bool kWalked = true;
    static constexpr std::int64_t kLogicalSenseFrom = 202;
    static constexpr std::int64_t kCarriedFrom = 21800;

    explicit Coedge(File* file) : ENTITYPatTemplate(file) { kind_ = RecordKind::kCoedge; }
    /// A coedge on `edge`, in the edge's File and partner ring, a loop of its own; owner and pcurve
    /// null.
    Coedge(Edge* edge, Orientation sense);
    Coedge(Edge* edge, const AUXLogicalReverse& reversed)
        : Coedge(edge, reversed.value() ? kReversed : kForward)
    {}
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
    void SetNext(ENTITY* coedge)
    {
        next_.set(coedge);
        noteTopologyChange(*this);
    }
    void SetPrevious(ENTITY* coedge) { previous_.set(coedge); }
    void SetPartner(ENTITY* coedge) { partner_.set(coedge); }

    /// The next coedge, or the previous one.
    Coedge* GetNext(bool previous) const { return previous ? GetPrevious() : GetNext(); }
    Coedge* GetNextOnEdge() const { return GetPartner(); }
    Loop* GetLoop() const { return owner_.get<Loop>(); }
    Wire* GetWire() const { return owner_.get<Wire>(); }
    /// Does not touch the edge's partner ring.
    void SetEdge(Edge* edge);
    /// Answers the loop it had.
    Loop* SetLoop(Loop* loop);
    void SetOwner(ENTITY* owner) { owner_.set(owner); }
    /// Inserts `coedge` after this one, in this one's loop.
    void AddNextInLoop(Coedge* coedge);
    /// Opens the ring before this coedge.
    void BreakLoop();
    void SwapNextPrevEdges();
    /// Stores `reversed` as the reversed flag: the opposite sense of what `GetSense` answers.
    void SetSense(bool reversed) { reversed_.set(reversed); }
    void ReverseSense() { reversed_.set(!reversed_.value()); }
    /// A new coedge on the same edge; `SCException` 1 when it cannot be made.
    Coedge* Copy(CopyState state) const;
    /// The edge's start and end vertex, the other way round for a reversed coedge; `SCException` 2
    /// without an edge.
    Vertex* GetStartVertex() const;
    Vertex* GetEndVertex() const;

    // The coedge as the host walks it.
    KaIBrFile* getBrep() const override;
    KaIBrEdge* getEdge() const override;
    KaIBrLoop* getLoop() const override;
    /// The partner ring; the walk ends with `start` at a coedge without partner.
    KaIBrCoedge* nextOnEdge(const KaIBrCoedge* start, KaIBrCoedge*& current) const override;

    // The coedge's geometry, from its edge and its parameter-space curve.
    /// The positions of the start and end vertex; `SCException` 2 without an edge or a point.
    KaGePoint3d GetStartGePoint() const;
    KaGePoint3d GetEndGePoint() const;
    /// False when a vertex is missing; true for one vertex, or two that coincide within `tol`.
    bool isClosed(double tol) const;
    /// A new host curve, which the caller frees: as stored (0), along the edge (1) or along the
    /// coedge (2 and above).
    [[nodiscard]] KaGeCurve3d* GetCurve(int code) const;
    bool GetCurveAsNurb(KaGeNurbCurve3d& nurb, int code) const;
    /// True when the curve is an elliptical arc, copied into `arc`, and its interval into `range`.
    bool GetCurve(int code, KaGeEllipArc3d& arc, KaGeInterval* range) const;
    /// Along the coedge (8), or the edge's for 6 and 7; unbounded otherwise.
    KaGeInterval GetGeParams(int code) const;
    /// A new pcurve record that refers to the intcurve's first parameter curve, against it when the
    /// coedge is reversed.
    void setPCurve(Curve* curve);
    /// A new pcurve record with an explicit curve over the host curve, on the surface.
    void initPCurve(bool reversed, SurfaceDef* surface, const KaGeNurbCurve2d* curve);
    /// The 2D curve of the pcurve; false without one.
    bool GetParamCurveAsNurb(KaGeNurbCurve2d& out) const;

    /// The sides of a spline face's parameter box: u low, u high, v high, v low.
    enum PCurveType : std::int32_t { kUMinSide = 0, kUMaxSide = 1, kVMaxSide = 2, kVMinSide = 3 };
    /// Splits the edge at `point`; the new piece follows this coedge in its loop. The partners keep
    /// using the shortened edge.
    void SplitAtPoint(const KaGePoint3d& point);
    /// A new pcurve, straight in the parameters of the face's spline surface between the images of
    /// the edge's ends; false, with nothing changed, off a spline face or without an edge curve.
    bool updatePCurve();
    /// A new pcurve along one side of the face's parameter box; false off a spline face.
    bool updatePCurves(PCurveType side);
    /// Whether the pcurve on the face's surface meets the coedge's curve at ten parameters; true
    /// without a pcurve, false without an edge or a face surface.
    bool testPCurve() const;
    bool checkEntity() const override { return false; }

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        ar(self.next_, self.previous_);
        ar.back(self.partner_);
        ar(self.edge_);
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

/// A coedge with a parameter range. From version 21800 an inline curve definition may follow: always in
/// the binary form, in the text form when the flag is non-zero. A definition whose subtypes are not all
/// built keeps its tokens as read and writes them back, as do the tokens after a definition.
class Tcoedge final : public Coedge {
public:
    static constexpr std::int64_t kReferenceFrom = 21200;
    static constexpr std::int64_t kDefinitionFrom = 21800;

    explicit Tcoedge(File* file);
    /// A coedge on `edge` over [first, second], without a curve definition.
    Tcoedge(Edge* edge, Orientation sense, double first, double second);
    ~Tcoedge() override;
    static bool classof(RecordKind k) { return k == RecordKind::kTcoedge; }
    ACIS_LAYOUT_RECORD(Coedge)
    KaAnsiString GetName(long version) const override { return "tcoedge-" + Coedge::GetName(version); }
    bool skipTerminator() const override { return true; }
    /// The inline curve definition goes to the new File with the coedge.
    void ChangeOwner(File* file) override;
    /// Also the curve and the fields after it, when they were kept as tokens.
    bool keptTokensReadBackAsText(std::int64_t version) const override;

    /// Both parameters and the flag back to 0, no curve definition, a null further reference.
    void Clear();
    /// The inline curve definition; null for one built in memory, or kept as tokens.
    const CurveDef* GetCurveDef() const { return definition_.get(); }
    double firstParameter() const { return first_; }
    double secondParameter() const { return second_; }

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        if constexpr (Archive::kReading)
            self.Clear();
        ar(self.first_, self.second_);
        if (ar.version() >= kReferenceFrom)
            ar(self.further_);
        if (ar.version() < kDefinitionFrom)
            return;
        ar(self.definitionFlag_);
        if constexpr (std::is_same_v<Archive, ResolveArchive>) {
            ar(self.kept_, self.rest_);
        } else {
            if (ar.binary() || self.definitionFlag_ != 0)
                self.definitionIO(ar.stream());
            // Newer writers put more after the definition; it is carried as read.
            ar(self.rest_);
            self.numberKeptSubtypes(self.rest_);
        }
        if constexpr (Archive::kReading)
            self.holdNullWithoutDefinition();
    }

private:
    void definitionIO(AUXStreamIn& in);
    void definitionIO(AUXStreamOut& out) const;
    void holdNullWithoutDefinition();
    /// The subtypes inside kept tokens take numbers as they are read and written, so that a later
    /// back-reference finds the object it names.
    void numberKeptSubtypes(const AUXUnknownDataString& kept) const;

    double first_ = 0;
    double second_ = 0;
    AUXPointer further_;
    std::int64_t definitionFlag_ = 0;
    std::unique_ptr<CurveDef> definition_;
    AUXUnknownDataString kept_;
    AUXUnknownDataString rest_;
};

} // namespace ACIS
