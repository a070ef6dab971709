#pragma once

#include "host/geometry/KaGePoint3d.h"
#include "host/root/KaArray.h"
#include "host/root/KaError.h"
#include "satcomposer/construction/CellTable.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class KaGeCurve2d;
class KaGeCurve3d;
class KaGeExternalBoundedSurface;
class KaGeExternalSurface;
class KaGeNurbCurve2d;
class KaGeNurbCurve3d;
class KaGeNurbSurface;
class KaGeSurface;

namespace ACIS {

class BS3_Curve;
class Coedge;
class Curve;
class Edge;
class Face;
class File;
class Surface;
class Vertex;

/// Builds a SAT model from host geometry one piece at a time: vertices (a point within the tolerance of
/// an earlier one reuses its vertex, the earliest such), curve and surface records, edges and coedges.
/// The caller assembles loops, faces, shells, lumps and the body from them with the entity classes, calls
/// `fixNonmanifoldVertexes`, and takes the model with `getAcisFile`.
///
/// Ownership: the helper owns its File, and the File every entity made through the helper; both die with
/// the helper. Host objects passed in are only read. Nothing is caught: entity and host failures pass to
/// the caller, with what was recorded before kept. One thread at a time.
class AcisBrepBuilderHelper {
public:
    AcisBrepBuilderHelper();
    AcisBrepBuilderHelper(const AcisBrepBuilderHelper&) = delete;
    AcisBrepBuilderHelper& operator=(const AcisBrepBuilderHelper&) = delete;
    ~AcisBrepBuilderHelper();

    /// The distance within which a new point reuses a vertex; only vertices made later are affected.
    void setTol(const double& tol);
    /// The owned File.
    File* getAcisFile() { return file_.get(); }

    /// The vertex of the earliest point within the tolerance, or a new one: tolerant, carrying `gap`,
    /// when `tolerant` and `gap` exceeds the tolerance by more than 1e-10.
    Vertex* createAcisVertex(KaGePoint3d& point, double& gap, bool tolerant);
    /// A straight, ellipse or intcurve record for `curve`. A NURBS curve with `pcurve1` becomes a
    /// parameter line on `surface1` (and `surface2`) with the 2D curves, which must be NURBS curves;
    /// without it an exact intcurve. Null with `result` 5 for a null curve, a 2D curve that is no NURBS
    /// curve, or a curve that makes no record.
    Curve* createACISCurve(const KaGeCurve3d* curve, const KaGeCurve2d* pcurve1, Surface* surface1,
                           const KaGeCurve2d* pcurve2, Surface* surface2, double& fitTolerance,
                           KaResult& result);
    /// The closure code of `curve`: 6 periodic, 2 closed, 1 open. `block` is not read.
    int setBS3CurveProperties(const KaGeNurbCurve3d* curve, BS3_Curve* block);
    /// An edge on `curveRecord` (which may be null) between vertices at the ends of `curve`; tolerant for
    /// a `tolerance` above 0, and then its vertices tolerant where `pcurve` on `surface` misses the ends.
    /// Null with `result` 5 without a surface or a curve.
    Edge* createACISEdge(const KaGeCurve3d* curve, const KaGeNurbCurve2d* pcurve, Curve* curveRecord,
                         const Surface* surface, double tolerance, KaResult& result);
    /// A coedge of `edge`, tolerant with the range of `pcurve` when `tolerant` and `pcurve` are given. It
    /// gets `pcurve` as its parameter curve on a spline surface, and on any surface when tolerant.
    /// `KaError` 5 on a spline surface without `pcurve`, after the coedge is made.
    Coedge* createACISCoedge(Edge* edge, const KaGeNurbCurve2d* pcurve, Surface* surface, bool reversed,
                             bool tolerant);

    /// A record for `surface`: plane, sphere, cylinder, cone, torus, their elliptical kinds, NURBS and
    /// external surfaces over any of these. Null with `result` 5 for other kinds.
    Surface* createACISSurface(const KaGeSurface* surface, double tolerance, KaResult& result);
    /// A spline record, not reversed, over an exact subtype holding a copy of `surface`; `tolerance`
    /// does not matter.
    Surface* createACISSplineSurface(const KaGeNurbSurface* surface, double tolerance);
    /// The analytic record of an external surface's base surface, else null.
    template <class External>
    Surface* createExSurf(External* surface);

    /// Marks each vertex where the faces around it fall into separate fans: its edge pointer is cleared
    /// and a vertex-edge attribute lists one edge of each fan. Run after the faces are assembled.
    void fixNonmanifoldVertexes();

    /// Search predicate over face arrays: whether an array holds the face.
    class findFace {
    public:
        explicit findFace(const Face* face) : face_(face) {}
        bool operator()(const std::vector<Face*>& faces) const;

    private:
        const Face* face_;
    };

    // What has been made, in creation order.
    const KaArray<Vertex*>& vertices() const { return vertices_; }
    const KaArray<KaGePoint3d>& points() const { return points_; }
    /// The edges made at `vertex`, each once per end there; null for none. A walk over the vertices.
    const std::vector<Edge*>* edgesAt(const Vertex* vertex) const;

private:
    double cellSide() const;
    CellTable::Key cellOf(const KaGePoint3d& point) const;
    void index(std::size_t position);
    void reindex();
    /// The earliest point within the tolerance; `points_.size()` for none.
    std::size_t nearest(const KaGePoint3d& point) const;
    /// The same, by a walk over all points.
    std::size_t scan(const KaGePoint3d& point) const;
    /// The earliest point of the cell within the tolerance and before `best`, else `best`.
    std::size_t earliestIn(const CellTable::Key& key, const KaGePoint3d& point, std::size_t best) const;
    /// The position in `vertices_` of the vertex `createAcisVertex` answers.
    std::size_t vertexFor(const KaGePoint3d& point, double gap, bool tolerant);
    Surface* analyticRecord(const KaGeSurface& surface);

    std::unique_ptr<File> file_;
    double tolerance_ = 1e-6;
    KaArray<Vertex*> vertices_;
    KaArray<KaGePoint3d> points_;
    // The edges made at each vertex, parallel to `vertices_`.
    std::vector<std::vector<Edge*>> vertexEdges_;
    // The points by the cube they fall in, each cube's chained in creation order.
    CellTable cells_{[this](std::size_t position) { return cellOf(points_[position]); }};
    std::vector<std::size_t> nextInCell_;
};

} // namespace ACIS
