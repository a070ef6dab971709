#pragma once

#include "host/design/ElementClass.h"
#include "host/design/KaDgCone.h"
#include "host/design/KaDgGraphicsElement.h"
#include "host/design/PoolArray.h"
#include "host/geometry/KaGeMatrix2d.h"
#include "host/geometry/KaGePoint2d.h"
#include "host/geometry/KaGePoint3d.h"
#include "host/geometry/KaGeQuaternion.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

/// Vertices, kept in order of addition. An index out of range throws `KaError_InvalidIndex`.
template <class Point>
class KaDgVertexList {
public:
    void addVertex(const Point& point)
    {
        // Vertices that come one call at a time: the first takes room for as many as the largest
        // block of the pool holds, and each growth after twice as much, so that the list is seldom
        // moved while it fills. What is left over goes back when the element is placed.
        if (vertices_.size() == vertices_.capacity()) [[unlikely]]
            makeRoom();
        vertices_.appendInRoom(point);
    }
    /// Appends `count` vertices, the i-th being `vertex(i)`, in order. The list takes its room once, to
    /// the vertex, so that placing the element moves nothing.
    template <class Make>
    void addVertices(std::size_t count, Make&& vertex)
    {
        vertices_.append(count, vertex);
    }
    std::size_t getVerticesCount() const { return vertices_.size(); }
    const Point& getVertexAt(std::size_t index) const
    {
        if (index >= vertices_.size())
            kaThrowInvalidIndex();
        return vertices_[index];
    }
    void setVertexAt(std::size_t index, const Point& point)
    {
        if (index >= vertices_.size())
            kaThrowInvalidIndex();
        vertices_[index] = point;
    }
    std::span<const Point> vertices() const { return {vertices_.data(), vertices_.size()}; }

protected:
    /// Gives back the room past the last vertex when it is more than a quarter of the list's.
    void fitVertices()
    {
        if (vertices_.capacity() - vertices_.size() > vertices_.capacity() / 4)
            vertices_.shrinkToFit();
    }

private:
    static constexpr std::size_t kFirstRoom = KaDg::kLargestPooledBlock / sizeof(Point);

    [[gnu::noinline]] void makeRoom()
    {
        vertices_.reserve(vertices_.empty() ? kFirstRoom : 2 * vertices_.capacity());
    }

    // An element's vertices are never shared, and most elements have a few.
    KaDg::PoolArray<Point> vertices_;
};

/// Vertices that each carry an orientation.
template <class Point, class Orientation>
class KaDgOrientedVertexList : public KaDgVertexList<Point> {
public:
    void addVertex(const Point& point, const Orientation& orientation)
    {
        KaDgVertexList<Point>::addVertex(point);
        orientations_.push_back(orientation);
    }
    const Orientation& getOrientationAt(std::size_t index) const
    {
        return std::as_const(orientations_)[index];
    }
    void setOrientationAt(std::size_t index, const Orientation& orientation)
    {
        orientations_[index] = orientation;
    }

private:
    KaArray<Orientation> orientations_;
};

template <class Point>
class KaDgVertexElement : public KaDgGraphicsElement, public KaDgVertexList<Point> {
protected:
    void fitStorage() override { this->fitVertices(); }
};

template <class Point, class Orientation>
class KaDgOrientedVertexElement : public KaDgGraphicsElement,
                                  public KaDgOrientedVertexList<Point, Orientation> {
protected:
    void fitStorage() override { this->fitVertices(); }
};

using KaDgVertices2d = KaDgVertexElement<KaGePoint2d>;
using KaDgVertices3d = KaDgVertexElement<KaGePoint3d>;
using KaDgOrientedVertices2d = KaDgOrientedVertexElement<KaGePoint2d, KaGeMatrix2d>;
using KaDgOrientedVertices3d = KaDgOrientedVertexElement<KaGePoint3d, KaGeQuaternion>;

#define KA_DG_LINE2D_FIELDS(F) F(KaGePoint2d, StartPoint) F(KaGePoint2d, EndPoint)
#define KA_DG_LINE3D_FIELDS(F) F(KaGePoint3d, StartPoint) F(KaGePoint3d, EndPoint)
#define KA_DG_ELLIPSE2D_FIELDS(F)                                                                            \
    F(KaGePoint2d, Origin) F(double, PrimaryAxis) F(double, SecondaryAxis) F(double, RotationAngle)
#define KA_DG_ELLIPSE3D_FIELDS(F)                                                                            \
    F(KaGePoint3d, Origin) F(double, PrimaryAxis) F(double, SecondaryAxis) F(KaGeQuaternion, Rotation)
#define KA_DG_ARC2D_FIELDS(F) KA_DG_ELLIPSE2D_FIELDS(F) F(double, StartAngle) F(double, SweepAngle)
#define KA_DG_ARC3D_FIELDS(F) KA_DG_ELLIPSE3D_FIELDS(F) F(double, StartAngle) F(double, SweepAngle)
KA_DG_ELEMENT_CLASS(KaDgLine2d, KaDgGraphicsElement, kLine, KA_DG_LINE2D_FIELDS);
KA_DG_ELEMENT_CLASS(KaDgLine3d, KaDgGraphicsElement, kLine, KA_DG_LINE3D_FIELDS);
KA_DG_ELEMENT_CLASS(KaDgLineString2d, KaDgVertices2d, kLineString, KA_DG_NO_FIELDS);
KA_DG_ELEMENT_CLASS(KaDgLineString3d, KaDgVertices3d, kLineString, KA_DG_NO_FIELDS);
KA_DG_ELEMENT_CLASS(KaDgShape2d, KaDgVertices2d, kShape, KA_DG_NO_FIELDS);
KA_DG_ELEMENT_CLASS(KaDgShape3d, KaDgVertices3d, kShape, KA_DG_NO_FIELDS);
KA_DG_ELEMENT_CLASS(KaDgCurve2d, KaDgVertices2d, kCurve, KA_DG_NO_FIELDS);
KA_DG_ELEMENT_CLASS(KaDgCurve3d, KaDgVertices3d, kCurve, KA_DG_NO_FIELDS);
KA_DG_ELEMENT_CLASS(KaDgConic2d, KaDgVertices2d, kConic, KA_DG_NO_FIELDS);
KA_DG_ELEMENT_CLASS(KaDgConic3d, KaDgVertices3d, kConic, KA_DG_NO_FIELDS);
KA_DG_ELEMENT_CLASS(KaDgPointString2d, KaDgOrientedVertices2d, kPointString, KA_DG_NO_FIELDS);
KA_DG_ELEMENT_CLASS(KaDgPointString3d, KaDgOrientedVertices3d, kPointString, KA_DG_NO_FIELDS);
KA_DG_ELEMENT_CLASS(KaDgEllipse2d, KaDgGraphicsElement, kEllipse, KA_DG_ELLIPSE2D_FIELDS);
KA_DG_ELEMENT_CLASS(KaDgEllipse3d, KaDgGraphicsElement, kEllipse, KA_DG_ELLIPSE3D_FIELDS);
KA_DG_ELEMENT_CLASS(KaDgArc2d, KaDgGraphicsElement, kArc, KA_DG_ARC2D_FIELDS);
KA_DG_ELEMENT_CLASS(KaDgArc3d, KaDgGraphicsElement, kArc, KA_DG_ARC3D_FIELDS);
