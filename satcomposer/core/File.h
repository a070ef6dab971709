#pragma once

#include "host/brep/KaIBrFile.h"
#include "satcomposer/core/AUXTypes.h"
#include "satcomposer/core/ISATConverter.h"
#include "satcomposer/core/SCError.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct KaGeMatrix3d;
struct KaGeVector3d;
class KaAnsiString;

class KaDbSubentId;

class KaGeCurve3d;
class KaGeNurbCurve2d;
class KaGeNurbCurve3d;
class KaGeNurbSurface;
class KaGePlane;
struct KaGePoint3d;

namespace ACIS {

class AUXStreamBufKAIn;
class AUXStreamBufKAOut;
class AUXStreamIn;
class AUXStreamOut;
class Body;
class BS3_Surface;
struct CClrMatCtx;
class Coedge;
class Edge;
class ENTITY;
class Face;
class RecordArena;
class SUBTYPE_OBJECT;
class VertexIncidence;
/// Colour kinds, a set of bits (see `ColoredEntity`).
enum ColorType : std::uint8_t;

/// The writing options of `File::Export`.
struct ExportFlags {
    bool writeIndices = false;
    bool keepAttributes = true;
};

/// A link changed for writing an old version: the entity's record index and what it was linked to.
struct ChangedEntity {
    std::int64_t index = -1;
    std::vector<ENTITY*> links;
};

/// Listeners the host registers; the File only calls `Modified`, when the host asks it to.
class IEventSink {
public:
    virtual void Modified() = 0;

protected:
    ~IEventSink() = default;
};

/// One ACIS model in memory. It owns every entity and subtype object; between operations its entity
/// table is dense and every entity's record index is its position. Its operations throw `SCException`
/// and let the host's `KaError` pass, except `SatIn` and `SatOut`, which answer false. One thread at a
/// time.
class File : public ISATConverter, public KaIBrFile {
public:
    enum ContextType : std::int32_t { kContextDefault = 0, kContextNoColors = 1 };

    File();
    ~File() override;

    bool SatIn(KaStreamBuf* stream, int* versionWord, bool standardSave) override;
    bool SatOut(KaStreamBuf* stream, int versionWord, bool standardSave) override;
    KaIBrFile* getIBr() override { return this; }

    /// Deletes every entity and subtype object and restores the defaults.
    void Clear();

    std::int64_t GetVersion() const { return header_.version; }
    static bool isSatVersionSupported(std::int64_t version);
    const AUXHeader& header() const { return header_; }
    const AUXOwnerInfo& ownerInfo() const { return ownerInfo_; }
    void getMMPerUnit(double& units) const { units = ownerInfo_.units; }
    void setMMPerUnit(double units) { ownerInfo_.units = units; }
    ContextType contextType() const { return contextType_; }
    void setContextType(ContextType type) { contextType_ = type; }
    SCAuditInfo* getAuditInfo() const { return auditInfo_; }

    // The entity table. An entity registers itself in its constructor.
    std::int64_t Register(ENTITY* entity);
    std::int64_t Register(ENTITY* entity, std::int64_t index);
    /// Erases the entity's slot and renumbers; the entity is not destroyed. The caller destroys it while
    /// this File lives, which may hold its memory.
    void Unregister(ENTITY* entity, bool recache);
    /// Takes back the entity just created, which holds the last slot, without renumbering the others:
    /// record numbers read from the file stay as they were.
    void dropLastEntity(ENTITY* entity);
    /// Unregisters and destroys; every reference to it becomes null.
    void forgetEntity(ENTITY* entity);
    /// Destroys an entity whose slot the caller has already emptied and that no chain holds any more.
    /// It stays alive until the table is compacted (`compactTable`) or walked as a whole (a write, a
    /// split, an audit, `Clear`): then one pass over the table makes every reference to what was
    /// retired meanwhile null and destroys it all, so that a run of removals costs one pass.
    void retireEntity(ENTITY* entity);
    /// While references to destroyed entities are cleared, whether `entity` is one of them.
    bool isBeingForgotten(const ENTITY* entity) const
    {
        return !forgotten_.empty() &&
               std::binary_search(forgotten_.begin(), forgotten_.end(), entity, std::less<const ENTITY*>{});
    }
    ENTITY* GetEntityByIndex(std::int64_t index) const;
    static std::int64_t GetIndexByEntity(const ENTITY* entity);
    std::size_t size() const { return entities_.size(); }
    const std::vector<ENTITY*>& entities() const { return entities_; }
    void RestoreIndexing(bool recache, std::uint32_t start) const;
    static bool EntComp(ENTITY* const& a, ENTITY* const& b);
    /// What a reference read as `index` reaches; during a read with record numbers, the record that
    /// carries that number.
    ENTITY* entityForReference(std::int64_t index) const;
    void RegisterEntityForExplode(ENTITY* entity);
    /// While a part is collected: `entity` is named by a record of the part through a reference that the
    /// collection does not follow, so the part writes it as a null reference unless it holds it.
    void NoteNamedForExplode(ENTITY* entity);
    /// Where the records this model reads and makes through `createEntity` are placed. It lives as long
    /// as the File and every File that took records from it.
    RecordArena& recordArena() { return *arena_; }
    /// Marks a change of the table or of the links between edges, coedges, loops and vertices.
    void topologyChanged() const { ++topologyStamp_; }
    /// The edges and loops at every vertex; built again after a change.
    const VertexIncidence& vertexIncidence() const;

    // The subtype table.
    void SubRegister(SUBTYPE_OBJECT* subtype);
    /// Takes `subtype` out of the table, if it is there; the last entry is looked at first.
    void SubUnregister(const SUBTYPE_OBJECT* subtype) noexcept;
    SUBTYPE_OBJECT* GetSubByIndex(std::int64_t number) const;
    std::int64_t GetNextSubIndex() const { return subIndex_++; }
    /// Gives `subtype` the next number, by which `GetSubByIndex` finds it.
    std::int64_t numberSubtype(const SUBTYPE_OBJECT* subtype) const;
    std::int64_t GetSubIndex() const { return subIndex_; }
    /// How deep the NURBS forms of subtypes that are made of other subtypes are being made now; subtypes
    /// that reach one another through references nest without any limit of the stream's.
    int& nurbsNesting() const { return nurbsNesting_; }
    void SetSubIndex(std::int64_t value) { subIndex_ = value; }
    void ResetSubtypes() const;
    /// As `ResetSubtypes`, for the subtypes numbered since the last reset only.
    void resetNumberedSubtypes() const;
    /// Clears the numbers given from `counter` on, and sets the counter back to it.
    void forgetSubtypeNumbersFrom(std::int64_t counter);

    Body* GetBody() const;

    // The face, edge and vertex caches: the record indices of the first body's faces, edges and
    // vertices in walking order. A subentity number is a 1-based position in them.
    void CachedEdgesFacesIndex() const;
    const std::vector<std::int64_t>& faceCache() const { return faceCache_; }
    const std::vector<std::int64_t>& edgeCache() const { return edgeCache_; }
    const std::vector<std::int64_t>& vertexCache() const { return vertexCache_; }
    /// For type 1 (face), 2 (edge) or 3 (vertex) and a number from 1 to the cache's size; else null.
    ENTITY* GetEntBySubId(int type, std::int64_t id) const;
    /// The 1-based position in the face, edge or vertex cache; 0 when it is not there or for null.
    int findIndexByEnt(const KaIBrFace* face) const;
    int findIndexByEnt(const KaIBrEdge* edge) const;
    int findIndexByEnt(const KaIBrVertex* vertex) const;

    // The model as the host walks it. Bodies, lumps, shells and vertices come by record index and wrap
    // round; faces and edges come in cache order and end with `start` after the last.
    KaIBrFile* getBrep() const override { return const_cast<File*>(this); }
    KaResult getSubentPath(int& type, int& id) const override;
    KaIBrEntity* setSubentPath(int type, long id) const override;
    KaIBrBrep* next(const KaIBrBrep* start, KaIBrBrep*& current) const override;
    KaIBrVertex* next(const KaIBrVertex* start, KaIBrVertex*& current) const override;
    KaIBrShell* next(const KaIBrShell* start, KaIBrShell*& current) const override;
    KaIBrFace* next(const KaIBrFace* start, KaIBrFace*& current) const override;
    KaIBrEdge* next(const KaIBrEdge* start, KaIBrEdge*& current) const override;
    KaIBrComplex* next(const KaIBrComplex* start, KaIBrComplex*& current) const override;
    /// Runs the topology check, swallowing what it throws, then every entity's and subtype's audit.
    void audit(SCAuditInfo* sink);
    /// Reports every broken link to `sink`; `SCException` 11 after the reports when any was found.
    void AcisTopologyCheck(SCAuditInfo* sink) const;

    void Subscribe(IEventSink* sink);
    void UnSubscribe(IEventSink* sink);
    void Fire_Modified();

    // Splitting and merging. The new Files belong to the caller.
    /// One File per body when the model has two or more; false, and nothing appended, otherwise.
    bool ExplodeToBodies(KaArray<File*>& files);
    /// A model of the body and every record it reaches, the body first.
    File* ExtractBody(Body* body);
    /// A model of one face: its body, lump and shell, the face and what it reaches, but no other face
    /// and no wire. The face is double-sided there. This model is left as it was.
    File* ExplodeFaceToBody(Face* face);
    /// Moves the records of `others` into this model, bodies first; with `reload` writes the model as
    /// SAB and reads it back. The other Files are left empty. False when the reload fails.
    bool appendFiles(const KaArray<File*>& others, bool reload);
    /// Appends the host curve of every edge of the wires, in the stored direction (the caller frees
    /// them), and the start position of every edge without one.
    void ExplodeWires(KaArray<KaGeCurve3d*>& curves, KaArray<KaGePoint3d>& points) const;
    /// The same for the edges of the face's loops; true.
    bool ExplodeFaceToCurves(Face* face, KaArray<KaGeCurve3d*>& curves, KaArray<KaGePoint3d>& points) const;
    /// The curves and points of the wires, then a model per cached face; a model of one face with a
    /// boundary gives that boundary's curves instead.
    bool Explode(KaArray<File*>& files, KaArray<KaGeCurve3d*>& curves, KaArray<KaGePoint3d>& points);
    bool ExplodeFaces(KaArray<File*>& files, KaArray<KaGeCurve3d*>& curves, KaArray<KaGePoint3d>& points);
    /// The face of subentity `id` as a model of its own, in `part`; false, leaving `part` alone, for an
    /// id that names no face.
    bool copyFace(const KaDbSubentId& id, File*& part);

    /// Reads `stream` and splits it into a File per body, appended to `files`.
    static bool In(KaStreamBuf* stream, int* versionWord, bool standardSave, KaArray<File*>& files,
                   SCAuditInfo* sink);

    // Primitive bodies about the origin, each replacing the model; the sphere, frustum and torus have
    // the z axis as their axis. Sizes from which no sound body can be made (not finite; a box or wedge
    // size, or a frustum's base radius or height, of 0) leave the model as it was.
    /// Reads `text` as a single-body model, standard save; a failed read leaves the model empty.
    void CreateFromString(const KaAnsiString& text);
    /// Corners (+-x/2, +-y/2, +-z/2); sizes must be positive.
    void CreateBox(double x, double y, double z);
    /// The box cut by the plane through its edges (x/2, +-y/2, -z/2) and (-x/2, +-y/2, z/2), the part
    /// below remaining; sizes must be positive.
    void CreateWedge(double x, double y, double z);
    /// Written with the radius as given, zero or negative included.
    void CreateSphere(double radius);
    /// An elliptic frustum from z = -h/2 to h/2, base radii rx and ry, top radius `top` along x; a top
    /// radius within 1e-6 of 0 closes it at an apex.
    void CreateFrustum(double h, double rx, double ry, double top);
    /// Nothing for a negative minor radius, or a negative major radius not below the minor one.
    void CreateTorus(double R, double r);

    /// A copy of a region face moved by `matrix`: new loops, coedges, edges, vertices, curves, points
    /// and plane, in this model, on no shell. Curves and points are shared within a loop only.
    Face* createTransformedRegion(const Face* face, const KaGeMatrix3d& matrix);
    /// The same, translated by `offset`; `SCException` 2 for a null face.
    Face* createTransformedRegion(const Face* face, const KaGeVector3d& offset);
    /// The same, turned by `angle` radians, right-handed, about the line through `axisPoint` along
    /// `axis`; `SCException` 2 for a null face.
    Face* createTransformedRegion(const Face* face, const KaGePoint3d& axisPoint, const KaGeVector3d& axis,
                                  double angle);
    /// Makes a prism of the region face that starts each lump's shell: a copy moved `height` along its
    /// normal, and a side face for each edge of its loops. False, changing nothing, for a taper, a
    /// height within 1e-10 of 0, a missing body or lump, a face that is not a region on a plane, or an
    /// edge that is not straight or elliptical; false too when a copy lands on its face. `SCException`
    /// 5 for a NURBS edge, before anything changes. `unused` is not read.
    bool Extrude(double height, double taper, bool unused);
    /// Sweeps the region face that starts each lump's shell by `angle` radians about the line through
    /// `axisPoint` along `axisDirection`; each profile lies in a plane through the axis, on one side of
    /// it. A turn within 1e-6 of a full one, or beyond, replaces the model by a new body of the solids;
    /// a partial turn adds an end cap and side faces to each lump. Edges that touch the axis are split
    /// there first. False, changing nothing, for an angle within 1e-6 of 0, a missing body or lump, an
    /// axis that projects onto a profile's plane as a point, or a face that is not a region on a plane
    /// with straight, elliptical or NURBS edges between vertices with points; false too, after the
    /// splitting, for a profile on both sides of the axis. Exceptions pass through. `unused` is not
    /// read.
    bool Revolve(const KaGePoint3d& axisPoint, const KaGeVector3d& axisDirection, double angle, bool unused);
    /// The axis projected onto the plane of the first profile face: `point` and the unit `direction`.
    /// False when it projects to a point or there is no such face.
    bool getVector4Revolve(const KaGePoint3d& axisPoint, const KaGeVector3d& axisDirection,
                           KaGePoint3d& point, KaGeVector3d& direction) const;
    /// The face's unit normal `n`, the unit `u` from the axis to the profile and `v` = direction x u;
    /// false when `GetUDir` is.
    bool getUVW(const Face* face, const KaGePoint3d& point, const KaGeVector3d& direction, KaGeVector3d& n,
                KaGeVector3d& u, KaGeVector3d& v) const;
    /// The unit direction from the axis to the point of the face farthest from it, into `u`, which is
    /// zero on entry; false when the face lies on both sides of the axis or on it.
    bool GetUDir(const KaGePoint3d& point, const KaGeVector3d& direction, const Face* face,
                 KaGeVector3d& u) const;
    /// Replaces the model with one planar face bounded by `curves`, which chain head to tail in one plane:
    /// a vertex at each curve's start, an edge per curve, one loop in the curves' order. The caller keeps
    /// the curves. False, the model left empty, when there is no such plane, a curve makes no record, or
    /// memory runs out.
    bool CreateFromCurves(const KaArray<KaGeCurve3d*>& curves);
    /// Turns a region face over in place: its plane's normal is negated and every loop runs the other
    /// way, keeping its start coedge; the face's own sense stays. `SCException` 2 for a face that is
    /// not on a plane.
    void reverseRegion(Face* face);
    /// Adds a body of planar faces made from a polygon mesh: `points`, optional mesh edges as pairs of
    /// point numbers, and faces as a count and that many point numbers each. Faces listed in
    /// `colorList` or `materialList` (ascending face ordinals) take the colour or material of their
    /// context; the contexts become the call's, which deletes them. With `goOn`, edges that no other face
    /// shares stay open and every face is double-sided. 0 when made; 225 for an open edge without `goOn`
    /// and 5 for any other failure, both of which empty the whole model.
    int CreateSATFromMesh(const KaArray<KaGePoint3d>& points, const KaArray<int>& edgePairs,
                          const KaArray<int>& faces, KaArray<int>& colorList, KaArray<int>& materialList,
                          KaArray<CClrMatCtx*>& contexts, bool goOn);
    /// Replaces the model with a body of one face on a spline record of `surface`, bounded by `loops3d`,
    /// the outer loop first, each trim curve ending where the next starts; `loops2d` gives each curve's
    /// 2D curve in the surface's parameters, loop by loop. Where the surface collapses to a point at one
    /// end of u and a loop runs round the first of `apexes` (null, or one or two points), a seam edge
    /// joins the loop to it. Empty loops are skipped; with no other, the body has no lump. 0 when built;
    /// 5, the model cleared, for a loop whose two lists differ in length or miss a curve, a hole after an
    /// empty first loop, a failed allocation or an `SCException` inside. Other errors pass with the model
    /// part built, `KaError_InvalidIndex` among them when `loops2d` has fewer loops. The caller keeps the
    /// curves and the surface.
    long CreateFromNurbs(const KaGeNurbSurface& surface, const KaArray<KaArray<KaGeNurbCurve3d*>>& loops3d,
                         const KaArray<KaArray<KaGeNurbCurve2d*>>& loops2d,
                         const KaArray<KaGePoint3d>* apexes);
    /// The plane and direction along which the apexes and a loop round a pole of `block` are compared:
    /// appends the projected apexes to `projected` and sets `plane` and `direction`. Nothing changes
    /// without apexes or when `block` has no pole.
    void projectApex(const BS3_Surface* block, const KaGeNurbSurface& surface,
                     const KaArray<KaGePoint3d>* apexes, KaArray<KaGePoint3d>& projected, KaGePlane& plane,
                     KaGeVector3d& direction);

    // Reading and writing.
    bool In(KaStreamBuf* stream, int* versionWord, bool standardSave, SCAuditInfo* sink, bool singleBody);
    bool Import(AUXStreamBufKAIn& buffer, bool standardSave, bool singleBody, SCAuditInfo* sink);
    bool ImportSC(AUXStreamIn& in, bool singleBody, SCAuditInfo* sink);
    void Out(KaStreamBuf* stream, int versionWord, bool standardSave, SCAuditInfo* sink) const;
    bool Export(AUXStreamBufKAOut& buffer, bool standardSave, std::int64_t version, bool binary,
                ExportFlags flags, SCAuditInfo* sink) const;
    bool ExportSC(AUXStreamOut& out, ExportFlags flags, SCAuditInfo* sink) const;

    // Colours and materials of the whole model or of one face or edge. Each leaves the table dense and
    // renumbered.
    bool hasMaterials() const;
    /// False for every model.
    bool isMultiBody() const { return false; }

    // Classification of the first body and of its cached faces.
    static constexpr int kFaceSubentity = 1;
    static constexpr std::uint32_t kFaceTypeSingle = 2;
    static constexpr std::uint32_t kFaceTypeDouble = 4;
    static constexpr std::uint32_t kBodyNone = 0;
    static constexpr std::uint32_t kBodyNoFace = 1;
    static constexpr std::uint32_t kBodySingleSided = 2;
    static constexpr std::uint32_t kBodyPlanarSingleFace = 3;
    static constexpr std::uint32_t kBodyDoubleSided = 4;
    /// 4 for the cached face at position `i` (below the number of cached faces) when it is double-sided
    /// on a surface or has an edge that joins faces other than in pairs; 2 otherwise.
    std::uint32_t getFaceType(unsigned int i) const;
    /// 0 without a body; 3 for a planar single face; 1 without cached faces; 4 when a cached face is of
    /// type 4; else 2.
    std::uint32_t bodyType() const;
    /// Sets the sidedness of every cached face; true.
    bool ChangeFacesDoubleSidedParam(bool doubleSided);
    void SetColor(unsigned long color, unsigned short index, ColorType type, bool flag);
    /// On `e`, and on a face's edges along its first loop; null changes nothing.
    void SetSubentColor(ENTITY* e, unsigned long color, unsigned short index, ColorType type, bool flag);
    void SetMaterial(unsigned long& material, bool keepExisting);
    void SetMaterialMapper(KaGeMatrix3d& matrix, unsigned char& projection, unsigned char& tiling,
                           unsigned char& autoTransform, bool keepExisting);
    /// False unless `type` is 1 (face) and `id` names a face.
    bool SetSubentMaterial(int type, long id, unsigned long& material);
    bool SetSubentMaterialMapper(int type, long id, KaGeMatrix3d& matrix, unsigned char& projection,
                                 unsigned char& tiling, unsigned char& autoTransform);
    void ClearColorAttributes();
    void ClearMaterialAttributes();
    void ClearMaterialMapperAttributes();
    /// Empties the entity's slot without renumbering; `compactTable` removes the empty slots.
    void emptySlot(const ENTITY* entity);
    /// Removes the empty slots, keeping the order of the rest, and destroys what was retired; the
    /// caller renumbers (`RestoreIndexing`).
    void compactTable();
    /// Hangs a history attribute (id, n, 0) on every cached face, then edge, then vertex, n counting
    /// from 1 across all of them.
    void SetPerSubentityAttributes(unsigned long id);

private:
    template <class Keep>
    void clearAttributes(Keep keep);
    void finishColourEdit(bool deleted, bool recache);
    /// Clears every reference that the records of the table hold to `doomed`, in one pass, and
    /// destroys them. None of them is in the table any more.
    void forgetAll(std::vector<ENTITY*>& doomed) const;
    /// `forgetAll` of what `retireEntity` kept; nothing when it kept nothing.
    void forgetRetired() const { forgetAll(retired_); }
    /// Runs `edit`, which answers whether it deleted attributes, and finishes it, also when it throws.
    template <class Edit>
    void colourEdit(bool recache, Edit edit);

    struct RecordsRead {
        bool numbered = false;
        bool refused = false;
        std::size_t faces = 0;
        std::size_t edges = 0;
        std::size_t vertices = 0;
    };

    void ImportHeader(AUXStreamIn& in);
    RecordsRead ImportRecords(AUXStreamIn& in, bool singleBody);
    static void countForCaches(const ENTITY* entity, RecordsRead& read);
    void finishRead(const RecordsRead& read);
    // What the header of a write says of its records.
    struct RecordCounts {
        std::int64_t records = 0;
        std::int64_t bodies = -1;
    };
    struct WriteNumbering {
        RecordCounts counts;
        // Some record's number is not its place in the model.
        bool renumbered = true;
    };
    WriteNumbering numberForWrite(const std::vector<ENTITY*>& list, std::int64_t version, bool keepAttributes,
                                  bool text) const;
    static RecordCounts recordCountsOf(const std::vector<ENTITY*>& list, std::int64_t version);
    void RemoveEmptyShells(std::vector<ENTITY*>& list, std::vector<ChangedEntity>& changes) const;
    void RestoreLinks(std::vector<ChangedEntity>& changes) const;
    static void RemoveLinkedAttributesFrom(std::vector<ENTITY*>& list, const ENTITY* owner);
    void ExportHeader(AUXStreamOut& out, RecordCounts counts) const;
    void ExportEndOfFile(AUXStreamOut& out) const;
    void placeByRecordNumbers();
    void PushBodyToFront();
    void InsertAsmHeader();
    void clearCaches();
    class CacheBuilder;
    template <class T, class I>
    I* nextStep(const I* start, I*& current) const;
    // `position` becomes the cache entry of the record found.
    template <class T, class I>
    I* nextStep2(const std::vector<std::int64_t>& cache, const I* start, I*& current,
                 std::size_t& position) const;
    void CollectEntitySubIndices(ENTITY* entity);
    void MakeEntitiesArrayForExplode(Face* face);
    std::vector<std::int64_t> MarkEntitiesForExplode(const std::vector<ENTITY*>& list,
                                                     const std::vector<ENTITY*>& outside) const;
    void restoreMarks(const std::vector<ENTITY*>& list, const std::vector<ENTITY*>& outside,
                      const std::vector<std::int64_t>& saved) const;
    File* extractBody(Body* body, const std::vector<Body*>& bodies);
    KaStreamBufPtr ExportEntityList(const std::vector<ENTITY*>& list) const;
    File* CreateFileFromBuf(KaStreamBuf* stream) const;
    void SetExplodedVerticesOwners();
    /// Keeps the memory of the records that `other` holds for as long as this File lives.
    void keepArenasOf(const File& other);
    /// After every record is destroyed: takes a fresh arena, or empties its own when no other File
    /// holds records in it.
    void resetArena();
    void SwitchCoedgesForExplode(const std::vector<ENTITY*>& list,
                                 std::vector<std::pair<Edge*, Coedge*>>& switched) const;

    std::shared_ptr<RecordArena> arena_;
    // The arenas of records taken from other Files.
    std::vector<std::shared_ptr<RecordArena>> keptArenas_;
    std::vector<ENTITY*> entities_;
    // Sorted by address.
    mutable std::vector<const ENTITY*> forgotten_;
    // Removed from the table and from every chain, not yet destroyed: see `retireEntity`.
    mutable std::vector<ENTITY*> retired_;
    std::vector<SUBTYPE_OBJECT*> subtypes_;
    // The subtypes by the number they have in the running read or write; null for numbers taken by
    // subtypes inside kept data.
    mutable std::vector<SUBTYPE_OBJECT*> numberedSubtypes_;
    mutable std::int64_t subIndex_ = 0;
    mutable int nurbsNesting_ = 0;
    AUXHeader header_;
    mutable AUXOwnerInfo ownerInfo_;
    bool standardSave_ = true;
    ContextType contextType_ = kContextDefault;
    std::uint32_t explodeMode_ = 0;
    std::vector<std::int64_t> explodeIndices_;
    std::vector<ENTITY*> explodeNamed_;
    mutable SCAuditInfo* auditInfo_ = nullptr;
    std::vector<IEventSink*> eventSinks_;
    // While a model with record numbers is read: the positions the records stand at, ascending.
    std::vector<std::int64_t> numberedPositions_;
    mutable std::vector<std::int64_t> faceCache_;
    mutable std::vector<std::int64_t> edgeCache_;
    mutable std::vector<std::int64_t> vertexCache_;
    mutable std::uint64_t topologyStamp_ = 0;
    mutable std::unique_ptr<VertexIncidence> incidence_;
};

} // namespace ACIS
