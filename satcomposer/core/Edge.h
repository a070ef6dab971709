#pragma once

// The records here belong to the File they are registered in, which destroys them; the references
// between records never own. A getter of a reference throws `SCException` 6 while the reference is
// still a record number. A model and its records are used by one thread at a time.

#include "host/brep/KaIBrTopology.h"
#include "host/geometry/KaGeTol.h"
#include "satcomposer/core/Layout.h"

#include <utility>

class KaGeCurve3d;
class KaGeInterval;
class KaGeNurbCurve3d;
struct KaGePoint3d;

namespace ACIS {

class Coedge;
class Curve;
class Loop;
enum Orientation : std::int32_t;
class Vertex;

enum ColorType : std::uint8_t { kIndexColor = 1, kTrueColor = 2, kRgbColor = 4, kAllColors = 7 };

/// Which way a host curve runs: as its curve is stored, along the edge, or along the coedge.
enum getCurve : int { kAsStored = 0, kAlongEdge = 1, kAlongCoedge = 2 };

/// Which vertex positions `getGeVertex` writes: the start, the end, where the curve enters the edge,
/// where it leaves; both ends in the edge's order, or in the curve's.
enum getVertex : int {
    kStartVertex = 0,
    kEndVertex = 1,
    kCurveEntry = 2,
    kCurveExit = 3,
    kBothVertices = 6,
    kBothAlongCurve = 7,
};

/// The common base of faces and edges, which carry colours as attributes.
class ColoredEntity : public ENTITYPatTemplate {
public:
    using ColorType = ACIS::ColorType;

    using ENTITYPatTemplate::ENTITYPatTemplate;
    static bool classof(RecordKind k)
    {
        return k == RecordKind::kEdge || k == RecordKind::kTedge || k == RecordKind::kFace;
    }

    // Each getter answers the first attribute of its kind in the chain, and false without one or in
    // a File without colours. Deleting an attribute leaves an empty slot in the File's table, which
    // the File's colour operations remove; a caller of the entity's own operations compacts itself,
    // also when one of them throws part way.
    virtual bool GetColorIndex(unsigned short& index) const;
    virtual bool GetTrueColor(unsigned int& color) const;
    virtual bool GetStTrueColor(KaGeVector3d& rgb) const;
    /// Sets the kinds asked for; with `dropOthers` deletes the other colour attributes; with
    /// `keepExisting` changes nothing when an index or true colour is there. True when it deleted one.
    virtual bool SetColor(unsigned int trueColor, unsigned short index, bool dropOthers, bool keepExisting,
                          ColorType kinds);
    virtual bool hasColor(ColorType kinds) const;
    /// Deletes every colour attribute of the kinds; true when it deleted one.
    virtual bool ClearColorAttributes(ColorType kinds);
    /// Empties the attribute's slot in the File's table, unlinks it and destroys it: at once for the
    /// caller, whose pointer to it is dead; its memory is freed when the caller compacts the table
    /// (`File::retireEntity`).
    void deleteAttr(Attrib* attribute);
};

/// An edge: two vertices, the parameters at them, a ring of coedges and the curve.
class Edge : public ColoredEntity, public KaIBrEdge {
public:
    static constexpr bool kWalked = true;
    static constexpr std::int64_t kParametersFrom = 500;

    explicit Edge(File* file) : ColoredEntity(file) { kind_ = RecordKind::kEdge; }
    /// An edge on `curve` from `start` to `end`, in the File of the first of the three that is given,
    /// against its curve for `kReversed`. The vertices take it as their edge; with a curve the parameters
    /// are computed at once.
    Edge(Curve* curve, Vertex* start, Vertex* end, Orientation sense);
    /// The same, against its curve when `reversed` is true.
    Edge(Curve* curve, Vertex* start, Vertex* end, const AUXLogicalReverse& reversed);
    static bool classof(RecordKind k) { return k == RecordKind::kEdge || k == RecordKind::kTedge; }
    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    void ResolvePointers(bool explode) override;
    KaAnsiString GetName(long) const override { return "edge"; }
    /// The edge's own true colour, else that of the face its first coedge bounds.
    bool GetTrueColor(unsigned int& color) const override;

    Vertex* GetStart() const { return start_.get<Vertex>(); }
    Vertex* GetEnd() const { return end_.get<Vertex>(); }
    Coedge* GetCoedge() const { return coedge_.get<Coedge>(); }
    void SetCoedge(ENTITY* coedge) { coedge_.set(coedge); }
    Curve* GetCurve() const { return curve_.get<Curve>(); }
    const AUXPointer& curvePointer() const { return curve_; }
    const AUXPointer& startPointer() const { return start_; }
    const AUXPointer& endPointer() const { return end_; }
    /// True for an edge along its curve.
    bool GetSense() const { return !reversed_.value(); }
    bool parametersKnown() const { return parametersKnown_; }
    double startParameter() const { return startParameter_; }
    double endParameter() const { return endParameter_; }
    /// Stores the vertex, makes this edge its edge and marks the parameters unknown.
    void SetStart(Vertex* vertex);
    void SetEnd(Vertex* vertex);
    /// Stores both parameters; whether they are known stays as it was.
    void setParameters(const double& start, const double& end)
    {
        startParameter_ = start;
        endParameter_ = end;
    }
    const KaAnsiString& convexity() const { return convexity_; }
    void Setconvex(const char* convexity) { convexity_ = convexity; }
    bool containVertex(const Vertex& vertex) const { return GetStart() == &vertex || GetEnd() == &vertex; }
    /// Whether `point` lies at the start or the end vertex within `tol`.
    bool isPointAtEnd(const KaGePoint3d& point, const KaGeTol& tol) const;
    /// A closed edge on a curve.
    bool IsPeriodic() const { return GetStart() == GetEnd() && GetCurve(); }
    /// A closed edge without a curve.
    bool IsIsolated() const { return GetStart() == GetEnd() && !GetCurve(); }
    /// The first coedge of the partner ring in `loop`; null when none.
    Coedge* findByLoop(const Loop& loop) const;

    // The edge's geometry, derived from its curve and vertices.
    /// Finds the edge parameters from the vertices when the stream did not hold them.
    void _calculateParameters() const;
    /// The curve parameters at the start and end of the edge.
    double GetGeStartParam() const;
    double GetGeEndParam() const;
    /// The interval of the host curve along the edge (`kBothVertices`) or along its curve
    /// (`kBothAlongCurve`); unbounded otherwise.
    KaGeInterval GetGeParams(getVertex code) const;
    /// A new host curve cut to the edge, which the caller frees; null without a curve or for other
    /// codes than `kAsStored` and `kAlongEdge`. A closed edge gives the whole curve.
    [[nodiscard]] KaGeCurve3d* GetCurve(getCurve code) const;
    bool GetCurveAsNurb(KaGeNurbCurve3d& nurb, getCurve code) const;
    /// The host kind of the curve: 23 line, 17 ellipse, 42 NURBS, else 54.
    int GetCurveType() const;
    /// One or two vertex positions by the code; false, writing nothing, for null or other codes.
    /// `SCException` 2 for a vertex without a point.
    bool getGeVertex(KaGePoint3d* points, getVertex code) const;
    /// Runs a host curve the other way, in place.
    static void SCReverseCurve(KaGeCurve3d* curve);
    static void ReverseCurveSCParams(int curveType, double& a, double& b);
    static void SwapCurveGeParams(int curveType, double& a, double& b);

    // The ring of coedges on the edge, along their partner references. Every walk stops after one
    // turn, or after as many steps as the model has entities.
    /// The coedges met from the edge's coedge until null or the first again.
    std::int64_t numCoedges() const;
    void setNextOnEdge(Coedge* coedge);
    /// `coedge` becomes the first of the ring, which stays closed.
    void InsertCoedge(Coedge* coedge);
    /// `coedge` joins the ring after its last coedge.
    void AddCoedgeOnEdge(Coedge* coedge);
    /// Takes `coedge` out of the ring.
    void RemoveCoedge(Coedge* coedge);
    /// The 1-based position in the File's cache; 0 until numbered.
    std::int64_t subentityNumber() const { return subentity_; }
    void setSubentityNumber(std::int64_t number) const { subentity_ = number; }

    // The edge as the host walks it.
    KaIBrFile* getBrep() const override;
    KaResult getSubentPath(int& type, int& id) const override;
    KaIBrVertex* getVertex1() const override;
    KaIBrVertex* getVertex2() const override;
    bool getOrientToCurve() const override { return GetSense(); }
    /// The partner ring, from the edge's coedge; a coedge without partner leads back to it.
    KaIBrCoedge* next(const KaIBrCoedge* start, KaIBrCoedge*& current) const override;
    // What the edge gives of its curve and colours.
    bool getCurveType(KaGe::EntityId& kind) const override;
    KaGeCurve3d* getGeCurve() const override;
    KaResult getGeCurve(KaGeCurve3d*& curve) const override;
    bool getCurveAsNurb(KaGeNurbCurve3d& nurb) const override;
    using ColoredEntity::hasColor;
    bool hasColor(unsigned char kinds) const override;
    bool getTrueColor(unsigned int& color) const override;
    bool getColorIndex(unsigned short& index) const override;

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        const bool parameters = ar.version() >= kParametersFrom;
        ar(self.start_);
        if (parameters)
            ar(self.startParameter_);
        ar(self.end_);
        if (parameters)
            ar(self.endParameter_);
        ar.back(self.coedge_);
        ar(self.curve_, self.reversed_);
        if (parameters)
            ar(self.convexity_);
    }

private:
    // Whether the edge's reversal turns its curve parameters about: for lines, ellipses and intcurves.
    static bool negatesParameters(int curveType);
    static std::pair<double, double> curveParameters(const Edge& edge);
    bool closedBetweenVertices() const;
    /// The curve's range over the edge; open for a closed edge.
    KaGeInterval curveRange() const;

    // What the walks read and write first, side by side.
    AUXPointer start_;
    AUXPointer end_;
    AUXPointer coedge_;
    mutable std::int64_t subentity_ = 0;
    mutable double startParameter_ = 0.0;
    mutable double endParameter_ = 1.0;
    AUXPointer curve_;
    AUXLogicalReverse reversed_;
    KaAnsiString convexity_ = "unknown";
    mutable bool parametersKnown_ = false;
};

/// An edge with a tolerance; from version 21500 an integer follows, written as 21301.
class Tedge final : public Edge {
public:
    static constexpr std::int64_t kMarkFrom = 21500;
    static constexpr std::int64_t kMark = 21301;

    explicit Tedge(File* file) : Edge(file) { kind_ = RecordKind::kTedge; }
    /// As `Edge::Edge`, with a tolerance.
    Tedge(Curve* curve, Vertex* start, Vertex* end, Orientation sense, double tolerance)
        : Edge(curve, start, end, sense), tolerance_(tolerance)
    {
        kind_ = RecordKind::kTedge;
    }
    Tedge(Curve* curve, Vertex* start, Vertex* end, const AUXLogicalReverse& reversed, double tolerance)
        : Edge(curve, start, end, reversed), tolerance_(tolerance)
    {
        kind_ = RecordKind::kTedge;
    }
    static bool classof(RecordKind k) { return k == RecordKind::kTedge; }
    ACIS_LAYOUT_IO(Edge)
    KaAnsiString GetName(long version) const override { return "tedge-" + Edge::GetName(version); }

    double tolerance() const { return tolerance_; }

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        ar(self.tolerance_);
        if (ar.version() >= kMarkFrom) {
            std::int64_t mark = kMark;
            ar(mark);
        }
    }

private:
    double tolerance_ = 0.0;
};

} // namespace ACIS
