#pragma once

#include "host/geometry/KaGe.h"
#include "host/root/KaArray.h"
#include "satcomposer/core/AUXCompound.h"
#include "satcomposer/core/Edge.h"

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
class Loop final : public ENTITYPatTemplate {
public:
    explicit Loop(File* file) : ENTITYPatTemplate(file) { kind_ = RecordKind::kLoop; }
    /// A loop in the coedge's File through the closed ring of `coedge`, which it owns.
    explicit Loop(Coedge* coedge);
    static bool classof(RecordKind k) { return k == RecordKind::kLoop; }
    ACIS_LAYOUT_RECORD(ENTITYPatTemplate)
    KaAnsiString GetName(long) const override { return "loop"; }

    Loop* GetNext() const { return next_.get<Loop>(); }
    Coedge* GetCoedge() const { return coedge_.get<Coedge>(); }
    Face* GetFace() const { return face_.get<Face>(); }
    /// `SCException` 6 when the loop has a coedge already.
    void SetCoedge(Coedge* coedge);
    /// `SCException` 6 when the loop has a face already.
    void SetFace(Face* face);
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
    /// Every coedge of the ring runs the other way; the start stays.
    void ReverseLoopOrientation();
    /// Whether each coedge ends where the next one starts, and the last where the first starts.
    bool validLoop() const;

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

    AUXPointer next_;
    AUXPointer coedge_;
    AUXPointer face_;
    mutable Coedge* start_ = nullptr;
};

/// A face: loops on a surface, in a shell or subshell. From version 105 it states its sides and, when
/// double-sided, its containment.
class Face final : public ColoredEntity {
public:
    static constexpr std::int64_t kSidesFrom = 105;

    explicit Face(File* file) : ColoredEntity(file) { kind_ = RecordKind::kFace; }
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

    // The surface as the host sees it; defined with the surface records.
    /// The surface record's definition, or null without a surface.
    const SurfaceDef* GetGeometry() const;
    /// `kind` becomes the definition's host kind (58 without one); true unless that is 58.
    bool getSurfaceType(KaGe::EntityId& kind) const;
    /// Whether the face normal runs with the normal of the host surface given for it.
    bool getOrientToSurface() const;
    /// True for a planar definition; `normal` then gets the face's normal.
    bool isPlane(KaGeVector3d* normal) const;
    /// A new host surface, bounded to the face for planes and cones; the caller frees it. `SCException`
    /// 6 without a surface; 5 while an edge of a plane or cone has a curve other than a straight line.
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
    AUXPointer shell_;
    AUXPointer subshell_;
    AUXPointer surface_;
    AUXLogicalReverse reversed_;
    AUXLogicalSided doubleSided_;
    AUXLogicalContainment containment_;
    mutable std::int64_t subentity_ = 0;
    mutable AUXInterval envelopeU_{1e-12};
    mutable AUXInterval envelopeV_{1e-12};

    KaGeSurface* determineEnvelope(bool make) const;
    KaGeSurface* determineEnvelope(const ConeDef* cone, bool make) const;
    void determinePlaneEnvelope(const KaGePlane* plane, AUXInterval& u, AUXInterval& v) const;
    void determinePoints(const KaGeVector3d* directions, unsigned short n, KaGePoint3d* points) const;
};

} // namespace ACIS
