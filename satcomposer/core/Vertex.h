#pragma once

// The records here belong to the File they are registered in, which destroys them; the references
// between records never own. A getter of a reference throws `SCException` 6 while the reference is
// still a record number. A model and its records are used by one thread at a time.

#include "host/brep/KaIBrTopology.h"
#include "host/geometry/KaGeTol.h"
#include "satcomposer/core/Layout.h"

namespace ACIS {

class Attrib;
class Edge;
class Point;

/// A vertex: one edge that uses it and its position.
class Vertex : public ENTITYPatTemplate, public KaIBrVertex {
public:
    static constexpr bool kWalked = true;
    static constexpr std::int64_t kTypeFrom = 21200;
    /// Where the vertex lies on its edge.
    enum VertexType : std::int64_t { kStartOfEdge = 0, kEndOfEdge = 1, kUndetermined = 2 };

    explicit Vertex(File* file) : ENTITYPatTemplate(file) { kind_ = RecordKind::kVertex; }
    /// A vertex on `point`, in the point's File.
    explicit Vertex(Point* point);
    /// A new point at `position` and a vertex on it; `SCException` 1 when either cannot be made.
    static Vertex* CreateFromGePoint(File* file, const KaGePoint3d& position);
    static bool classof(RecordKind k) { return k == RecordKind::kVertex || k == RecordKind::kTvertex; }
    AUXStreamIn& Import(AUXStreamIn& in) override;
    /// From version 21200 a vertex type that its edge contradicts is found again first.
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    void ResolvePointers(bool explode) override;
    KaAnsiString GetName(long) const override { return "vertex"; }

    Edge* GetEdge() const { return edge_.get<Edge>(); }
    /// `SCException` 2 without a point.
    Point* GetPoint() const;
    /// Whether the vertex stands on a point.
    bool hasPoint() const { return point_.get<Point>() != nullptr; }
    const AUXPointer& pointPointer() const { return point_; }
    void SetEdge(ENTITY* edge) { edge_.set(edge); }
    /// `SCException` 2 for a null point.
    void SetPoint(Point* point);
    /// The position of the point; `SCException` 2 without one.
    KaGePoint3d Get3dPoint() const;
    /// The two positions agree within `tol`; `SCException` 2 when either vertex has no point.
    bool isEqualIn3d(const Vertex* other, const KaGeTol& tol) const
    {
        return Get3dPoint().isEqualTo(other->Get3dPoint(), tol);
    }
    /// The edges that meet at the vertex: its own edge, or else those of its vertex-edge attribute.
    long CountEdges() const;
    /// Edge `i` of those; null for a negative `i`, past the count, or in an empty slot of the attribute.
    Edge* get_half_edge(long i) const;
    /// The edge count of the first vertex-edge attribute from `first` on, trailing empty slots left
    /// out; 0 without one. The walk takes no more steps than the File has records.
    static long CntVertInEdgeAttr(const Attrib* first);

    std::int64_t vertexType() const { return type_; }
    bool isVertexTypeValid() const;
    VertexType calculateVertexType() const;
    /// The 1-based position in the File's cache; 0 until numbered.
    std::int64_t subentityNumber() const { return subentity_; }
    void setSubentityNumber(std::int64_t number) const { subentity_ = number; }

    // The vertex as the host walks it.
    KaIBrFile* getBrep() const override;
    KaResult getSubentPath(int& type, int& id) const override;
    /// `SCException` 2 without a point.
    KaGePoint3d getPoint() const override;
    /// The loops that hold the vertex and the edges that end at it, by record index, as a scan of the
    /// table meets them; the File keeps the lists of them, so a step costs no scan.
    KaIBrLoop* next(const KaIBrLoop* start, KaIBrLoop*& current) const override;
    KaIBrEdge* next(const KaIBrEdge* start, KaIBrEdge*& current) const override;
    bool getParamPoint(KaGePoint2d& point, const KaIBrLoop* loop) const override;

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        ar.back(self.edge_);
        if (ar.version() >= kTypeFrom)
            ar(self.type_);
        ar(self.point_);
    }

private:
    AUXPointer edge_;
    mutable std::int64_t subentity_ = 0;
    mutable std::int64_t type_ = kUndetermined;
    AUXPointer point_;
};

/// A vertex with a tolerance. Two further values are kept from version 21500.
class Tvertex final : public Vertex {
public:
    static constexpr std::int64_t kValuesFrom = 21500;

    explicit Tvertex(File* file) : Vertex(file) { kind_ = RecordKind::kTvertex; }
    Tvertex(Point* point, double& tolerance) : Vertex(point), tolerance_(tolerance)
    {
        kind_ = RecordKind::kTvertex;
    }
    /// As `Vertex::CreateFromGePoint`, with a tolerance.
    static Tvertex* CreateFromGePoint(File* file, const KaGePoint3d& position, double& tolerance);
    static bool classof(RecordKind k) { return k == RecordKind::kTvertex; }
    ACIS_LAYOUT_RECORD(Vertex)
    KaAnsiString GetName(long version) const override { return "tvertex-" + Vertex::GetName(version); }

    double tolerance() const { return tolerance_; }

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        ar(self.tolerance_);
        if (ar.version() >= kValuesFrom)
            ar(self.second_, self.third_);
        else if constexpr (Archive::kReading)
            self.second_ = self.third_ = self.tolerance_;
    }

private:
    double tolerance_ = 0;
    double second_ = 0;
    double third_ = 0;
};

} // namespace ACIS
