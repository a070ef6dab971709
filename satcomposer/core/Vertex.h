#pragma once

#include "satcomposer/core/Layout.h"

namespace ACIS {

class Edge;
class Point;

/// A vertex: one edge that uses it and its position.
class Vertex : public ENTITYPatTemplate {
public:
    static constexpr std::int64_t kTypeFrom = 21200;
    /// Where the vertex lies on its edge.
    enum VertexType : std::int64_t { kStartOfEdge = 0, kEndOfEdge = 1, kUndetermined = 2 };

    explicit Vertex(File* file) : ENTITYPatTemplate(file) { kind_ = RecordKind::kVertex; }
    static bool classof(RecordKind k) { return k == RecordKind::kVertex || k == RecordKind::kTvertex; }
    AUXStreamIn& Import(AUXStreamIn& in) override;
    /// From version 21200 a vertex type that its edge contradicts is found again first.
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    void ResolvePointers(bool explode) override;
    KaAnsiString GetName(long) const override { return "vertex"; }

    Edge* GetEdge() const { return edge_.get<Edge>(); }
    Point* GetPoint() const { return point_.get<Point>(); }
    void SetEdge(ENTITY* edge) { edge_.set(edge); }
    std::int64_t vertexType() const { return type_; }
    bool isVertexTypeValid() const;
    VertexType calculateVertexType() const;
    /// The 1-based position in the File's cache; 0 until numbered.
    std::int64_t subentityNumber() const { return subentity_; }
    void setSubentityNumber(std::int64_t number) const { subentity_ = number; }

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
    mutable std::int64_t type_ = kUndetermined;
    AUXPointer point_;
    mutable std::int64_t subentity_ = 0;
};

/// A vertex with a tolerance. Two further values are kept from version 21500.
class Tvertex final : public Vertex {
public:
    static constexpr std::int64_t kValuesFrom = 21500;

    explicit Tvertex(File* file) : Vertex(file) { kind_ = RecordKind::kTvertex; }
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
