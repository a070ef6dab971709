#pragma once

// The records here belong to the File they are registered in, which destroys them; the references
// between records never own. A getter of a reference throws `SCException` 6 while the reference is
// still a record number. A model and its records are used by one thread at a time.

#include "host/geometry/KaGe.h"
#include "host/geometry/KaGeMatrix3d.h"
#include "host/root/KaArray.h"
#include "satcomposer/core/AUXCompound.h"
#include "satcomposer/core/Edge.h"

#include <vector>

class KaGeKnotVector;
class KaGeNurbSurface;
class KaGePlane;
class KaGeSurface;

namespace ACIS {

class ConeDef;
class SurfaceDef;

class Coedge;
class Face;
class Shell;
class SubShell;

/// A boundary of a face, reached through one of its coedges.
class Loop : public ENTITYPatTemplate, public KaIBrLoop {
public:
    static constexpr bool kWalked = true;
    explicit Loop(File* file) : ENTITYPatTemplate(file) { kind_ = RecordKind::kLoop; }
    /// A loop in the coedge's File through the closed ring of `coedge`, which it owns.
    explicit Loop(Coedge* coedge);
    /// A loop in the File of `list[0]` through it and then, in list order, each further non-null entry
    /// of the first `n`, each inserted after the one before it; fresh coedges become a ring in list order.
    Loop(Coedge** list, long n);
    static bool classof(RecordKind k) { return k == RecordKind::kLoop; }
    /// The loop creator is a loop too.
    using KindSharedBy = Loop;
    ACIS_LAYOUT_RECORD(ENTITYPatTemplate)
    KaAnsiString GetName(long) const override { return "loop"; }

    Loop* GetNext() const { return next_.get<Loop>(); }
    Coedge* GetCoedge() const { return coedge_.get<Coedge>(); }
    Face* GetFace() const { return face_.get<Face>(); }
    /// `SCException` 6 when the loop has a coedge already.
    virtual void SetCoedge(Coedge* coedge);
    /// `SCException` 6 when the loop has a face already.
    virtual void SetFace(Face* face);
    void AddNextLoop(Loop* loop);

    /// The first coedge of the ring that the next references from the coedge run into: the coedge
    /// itself for a proper ring, null for an open chain. Kept once found.
    Coedge* GetStart() const;
    /// The coedges from the start until it comes back; 0 without a start.
    std::int64_t numCoedges() const;
    bool isSingleEdge() const;
    Coedge* findByEdge(const Edge& edge) const;
    /// The first coedge that starts, in its own direction, at `vertex`.
    Coedge* findByVertex(const Vertex& vertex) const;
    bool containVertex(const Vertex& vertex) const;
    /// The vertices of the edges along the loop, as `containVertex` meets them; repeats and all.
    std::vector<const Vertex*> edgeVertices() const;
    /// Every coedge of the ring runs the other way; the start stays.
    void ReverseLoopOrientation();
    /// Whether each coedge ends where the next one starts, and the last where the first starts.
    bool validLoop() const;

    // The loop as the host walks it. Each coedge argument must be a coedge of this library.
    KaIBrFile* getBrep() const override;
    KaIBrFace* getFace() const override;
    int getType() const override { return 0; }
    /// The coedges from the start along their next references.
    KaIBrCoedge* next(const KaIBrCoedge* start, KaIBrCoedge*& current) const override;
    /// The start vertices of those coedges, each vertex once, also where a vertex starts two of them.
    KaIBrVertex* next(const KaIBrVertex* start, KaIBrVertex*& current) const override;
    KaIBrCoedge* find(const KaIBrEdge* edge) const override;
    bool getEdgeOrientToLoop(const KaIBrCoedge* coedge) const override;
    // What the loop gives of its coedges' curves.
    KaGeNurbCurve2d* getParamCurve(const KaIBrCoedge* coedge) const override;
    bool getParamCurveAsNurb(const KaIBrCoedge* coedge, KaGeNurbCurve2d& nurb) const override;
    KaGeCurve3d* getOrientedCurve(const KaIBrCoedge* coedge) const override;
    bool getOrientedCurveAsNurb(const KaIBrCoedge* coedge, KaGeNurbCurve3d& nurb) const override;

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        ar(self.next_, self.coedge_, self.face_);
    }

private:
    /// Calls `visit` for each coedge from the start until it comes back, or until `visit` answers
    /// true; bounded by the size of the model.
    template <class Visit>
    Coedge* walk(Visit visit) const;
    void ownRing(Coedge* coedge);
    /// The first coedge that starts at `vertex` along the ring from `from`, before `before` or back at
    /// `from`; bounded by the size of the model.
    const Coedge* firstStartingAt(const Vertex* vertex, const Coedge* from, const Coedge* before) const;

    AUXPointer next_;
    AUXPointer coedge_;
    AUXPointer face_;
    mutable Coedge* start_ = nullptr;
};

/// A face: loops on a surface, in a shell or subshell. From version 105 it states its sides and, when
/// double-sided, its containment.
class Face final : public ColoredEntity, public KaIBrFace {
public:
    static constexpr bool kWalked = true;
    static constexpr std::int64_t kSidesFrom = 105;

    explicit Face(File* file) : ColoredEntity(file) { kind_ = RecordKind::kFace; }
    /// A double-sided face in the File of `loop` (or of `surface` without a loop) on the loop chain and
    /// the surface; `SCException` 6 when a loop of the chain has a face already.
    Face(Loop* loop, ENTITY* surface);
    static bool classof(RecordKind k) { return k == RecordKind::kFace; }
    ACIS_LAYOUT_RECORD(ColoredEntity)
    KaAnsiString GetName(long) const override { return "face"; }

    Face* GetNext() const { return next_.get<Face>(); }
    Loop* GetLoop() const { return loop_.get<Loop>(); }
    Shell* GetShell() const { return shell_.get<Shell>(); }
    SubShell* GetSubshell() const { return subshell_.get<SubShell>(); }
    /// Untyped while the surface records travel as unknown records.
    ENTITY* GetSurface() const { return surface_.GetEntity(); }
    const AUXPointer& surfacePointer() const { return surface_; }
    bool GetSense() const { return !reversed_.value(); }
    /// True makes the face reversed.
    virtual void SetReversed(bool reversed) { reversed_.set(reversed); }
    bool isDoubleSided() const { return doubleSided_.value(); }
    void setDoubleSided(bool doubleSided) { doubleSided_.set(doubleSided); }
    virtual void SetDoubleSided(bool doubleSided) { setDoubleSided(doubleSided); }
    void SetShell(ENTITY* shell) { shell_.set(shell); }
    /// Inserts `face` after this one, in this one's shell and subshell.
    void AddFace(Face* face)
    {
        face->next_.set(GetNext());
        next_.set(face);
        face->shell_ = shell_;
        face->subshell_ = subshell_;
    }
    /// The face after this one in a walk over all faces of its shell, subshells included.
    Face* NextFace() const;
    /// The 1-based position in the File's cache; 0 until numbered.
    std::int64_t subentityNumber() const { return subentity_; }
    void setSubentityNumber(std::int64_t number) const { subentity_ = number; }

    // Materials come from the first material (or mapper) attribute of the chain; in a File without
    // colours every operation answers false and changes nothing.
    /// Replaces every material attribute of the chain by one with `id` and answers true; the deleted
    /// ones leave empty slots in the File's table, for the caller to compact.
    bool setMaterial(unsigned long& id);
    bool setMaterialMapper(KaGeMatrix3d& m, unsigned char& projection, unsigned char& tiling,
                           unsigned char& autoTransform);

    // The face as the host walks it.
    KaIBrFile* getBrep() const override;
    KaResult getSubentPath(int& type, int& id) const override;
    KaIBrShell* getShell() const override;
    /// The loop chain, wrapping after the last loop.
    KaIBrLoop* next(const KaIBrLoop* start, KaIBrLoop*& current) const override;
    /// 0: the face offers no trimmed form.
    int getSurfaceAsTrimmedNurbs(KaGeNurbSurface*&) const override { return 0; }
    /// 0, writing nothing.
    bool getMaterial(KaString&) const override { return false; }
    // What the face gives of its surface, colours and material.
    /// True for a planar definition; `normal` then gets the face's normal.
    bool isPlane(KaGeVector3d* normal) const;
    bool getSurfaceAsNurb(KaGeNurbSurface& nurb) const override;
    KaGeSurface* getSurface() const override;
    /// `kind` becomes the definition's host kind (58 without one); true unless that is 58.
    bool getSurfaceType(KaGe::EntityId& kind) const override;
    /// Whether the face normal runs with the normal of the host surface given for it.
    bool getOrientToSurface() const override;
    bool getTrueColor(unsigned int& color) const override;
    bool getColorIndex(unsigned short& index) const override;
    bool getMaterial(unsigned long& id) const override;
    bool getMaterialMapper(KaGeMatrix3d& matrix, unsigned char& projection, unsigned char& tiling,
                           unsigned char& autoTransform) const override;

    // The surface as the host sees it; defined with the surface records.
    /// The surface record's definition, or null without a surface.
    const SurfaceDef* GetGeometry() const;
    /// A new host surface, bounded to the face for planes and cones; the caller frees it. `SCException`
    /// 6 without a surface.
    KaGeSurface* getGeSurface() const;
    bool getSurfaceAsGeNurb(KaGeNurbSurface& nurb) const;
    void GetEnvelope(AUXInterval* u, AUXInterval* v) const;
    void SetEnvelope(const AUXInterval* u, const AUXInterval* v) const;
    // The NURBS data of a face over a spline surface that has a NURBS form: 0 when filled, 5 otherwise.
    int get(int& degreeU, int& degreeV, bool& rational, int& countU, int& countV,
            KaArray<KaGePoint3d>& points, KaArray<double>& weights, KaGeKnotVector& knotsU,
            KaGeKnotVector& knotsV) const;
    int getNurbControlPointsAndWeights(int& countU, int& countV, KaArray<KaGePoint3d>& points,
                                       KaArray<double>& weights) const;
    int getNurbKnots(KaGeKnotVector& knots, bool inU) const;
    /// Whether the NURBS form is periodic in u (`inU`) or v, and the period there, else 0.
    int getNurbSurfacePeriod(bool& periodic, double& period, bool inU) const;
    /// One value by `type`: 0 and 1 the control points in u and v, 2 and 3 the knots, 4 and 5 the
    /// degrees, 6 and 7 closure, 8 rational in both; 5 for any other type.
    int getNurbSurfaceData(int type, int& value) const;
    /// The largest offset of `points` along `d`; `first` and `last` bound the run of points within
    /// 1e-10 of it that starts at the first of them.
    double maxOffsetInDirection(const KaGeVector3d& d, const KaGePoint3d* points, int n, int& first,
                                int& last);

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        ar(self.next_, self.loop_, self.shell_, self.subshell_, self.surface_, self.reversed_);
        if (ar.version() < kSidesFrom)
            return;
        ar(self.doubleSided_);
        if (self.doubleSided_.value())
            ar(self.containment_);
    }

private:
    AUXPointer next_;
    AUXPointer loop_;
    mutable std::int64_t subentity_ = 0;
    AUXPointer shell_;
    AUXPointer subshell_;
    AUXPointer surface_;
    AUXLogicalReverse reversed_;
    AUXLogicalSided doubleSided_;
    AUXLogicalContainment containment_;
    mutable AUXInterval envelopeU_{1e-12};
    mutable AUXInterval envelopeV_{1e-12};

    KaGeSurface* determineEnvelope(bool make) const;
    KaGeSurface* determineEnvelope(const ConeDef* cone, bool make) const;
    void determinePlaneEnvelope(const KaGePlane* plane, AUXInterval& u, AUXInterval& v) const;
    /// With `onArcs`, an arc offers its own extreme points rather than the corners of its box.
    void determinePoints(const KaGeVector3d* directions, unsigned short n, KaGePoint3d* points,
                         bool onArcs = false) const;
};

} // namespace ACIS
