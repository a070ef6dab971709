#pragma once

#include "host/geometry/KaGeCurve3d.h"
#include "host/geometry/KaGePlane.h"
#include "host/root/KaArray.h"
#include "host/root/KaSharedPtr.h"

#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ACIS {

class Body;
class Coedge;
class Edge;
class Face;
class File;
class Loop;
class Lump;
class Vertex;

/// The colour and material of one mesh face. A plain structure: the converter frees it with `delete`.
struct CClrMatCtx {
    /// The low 32 bits are the true colour.
    std::uint64_t colorValue = 0;
    std::uint16_t colorIndex = 0;
    /// A set of `ColorType` bits: the indexed, true and RGB colours to set.
    std::uint32_t colorType = 0;
    unsigned long materialId = 0;
};

/// An edge made for a mesh edge or a splitting diagonal; `edge` is valid only when `created` is set.
struct CreatedEdge {
    bool created = false;
    Edge* edge = nullptr;
};

/// Whether a diagonal edge is the one of id `id`.
bool compareEdges(const std::pair<int, CreatedEdge>& entry, int id);

/// What `CSubDMeshConverter::CreateSAT` and `File::CreateSATFromMesh` answer.
enum MeshStatus : int { kMeshMade = 0, kMeshFailed = 5, kMeshOpenEdge = 225 };

/// Turns a polygon mesh into one body of planar faces in a File: faces linked across their shared edges
/// and turned to agree, one lump per set of linked faces, a vertex per point, a straight edge per mesh
/// edge, and a face per planar piece of each mesh face.
///
/// A face is named by its record start in the linked face list: a record is the vertex count n, the n
/// point numbers, n partner slots (the record start of the face across each edge, or -1), and the
/// face's positions in the colour and in the material list (or -1).
///
/// The converter copies the caller's arrays lazily and never changes them. It owns the contexts: its
/// destructor deletes each distinct non-null one once. It runs `CreateSAT` once. Not thread-safe.
class CSubDMeshConverter {
public:
    /// Object number to the ascending record starts of its faces.
    using ObjectMap = std::map<int, std::vector<int>>;

    CSubDMeshConverter();
    CSubDMeshConverter(File* file, const KaArray<KaGePoint3d>& points, const KaArray<int>& edgePairs,
                       const KaArray<int>& faces, KaArray<int>& colorList, KaArray<int>& materialList,
                       KaArray<CClrMatCtx*>& contexts, bool goOn);
    CSubDMeshConverter(const CSubDMeshConverter&) = delete;
    CSubDMeshConverter& operator=(const CSubDMeshConverter&) = delete;
    virtual ~CSubDMeshConverter();

    /// Builds the body: `kMeshMade`; `kMeshOpenEdge` for a face edge that no later face shares without
    /// the go-on flag, before anything is made; `kMeshFailed` for damaged input (a negative count, an
    /// odd edge list, a number outside its array), a face with no planar pieces, or any exception.
    /// What was made before a failure stays in the File.
    int CreateSAT();

    /// Builds the linked face list and links each face edge to the first later face that has it, either
    /// way round; 0, or -1 at the first edge left unlinked without the go-on flag. Turns nothing.
    int CreateLinkedFaces();
    /// Looks for the first face after record `face` with an edge between points a and b. On success
    /// `face` becomes its record start, `edge` the edge's index there, `opposite` whether it runs b to a,
    /// and that face's slot at the edge is set to the asking face.
    bool FindPartner(int a, int b, int& face, int& edge, bool& opposite);
    /// Reverses the face's vertex cycle, each partner slot staying with its edge.
    void ReorderFace(int face);
    /// The sets of faces connected through linked edges, seeded at the first face not yet taken, and
    /// walked breadth first from that seed: a face reached over an edge that it runs the same way as
    /// the face it is reached from is turned, so that each set agrees with its seed.
    void FindDisjointObj(ObjectMap& objects);
    /// Turns every face of each object whose triangles close a valid solid of negative volume; objects
    /// without triangles stay as they are.
    void CheckFaces(ObjectMap& objects);

    /// Builds the planar pieces of one face into the lump of `object`; false when the face cannot be cut
    /// into planar pieces. Host and library exceptions pass.
    bool CreateFace(KaArray<int>& pointNumbers, KaArray<int>& edgeNumbers, int object, int colorPosition,
                    int materialPosition);
    /// Cuts a count-prefixed polygon into count-prefixed planar pieces, one ear at a time where its
    /// points leave their plane; each side's id goes with it, a cut getting the next diagonal id.
    bool DivideFaceToPlanar(const KaArray<int>& polygon, KaArray<int>& ids, KaArray<int>& pieces,
                            KaArray<int>& pieceIds);
    /// Bounds the plane to the curves, turns it to the winding `normal` when it faces the other way, and
    /// empties `curves`.
    void CreatePlane(KaGePlane& plane, KaGeVector3d normal, KaArray<KaSharedPtr<KaGeCurve3d>>& curves);
    /// A loop of the coedges on a face on the plane, in the shell of the object's lump, with the face's
    /// sides, colour and material; empties `coedges`.
    void CreateTopology(KaGePlane& plane, KaArray<Coedge*>& coedges, int object, int colorPosition,
                        int materialPosition);

private:
    // A face edge under its undirected key; ordered by key, then by face.
    struct EdgeUse {
        std::uint64_t key;
        int face;
        bool operator<(const EdgeUse& other) const
        {
            return key != other.key ? key < other.key : face < other.face;
        }
    };

    // The fields of the record at `face`.
    int countAt(int face) const { return linkedFaces_[static_cast<std::size_t>(face)]; }
    int pointAt(int face, int k) const;
    int& slotAt(int face, int k);
    int recordEnd(int face) const { return face + 2 * countAt(face) + 3; }
    bool validInput() const;
    void indexFaceEdges();
    int meshEdgeNumber(int a, int b);
    void orientFrom(int face, int k);
    bool buildFaceOf(int face, int object);
    KaGePoint3d positionOf(int point) const;
    Vertex* vertexOf(int point) const;
    Edge* straightEdge(int from, int to, KaArray<KaSharedPtr<KaGeCurve3d>>& curves, bool make);
    Coedge* sideCoedge(int c, int d, int id, KaArray<KaSharedPtr<KaGeCurve3d>>& curves);
    Lump* lumpOf(int object);
    const CClrMatCtx* contextAt(const KaArray<int>& list, int position) const;
    void applyColour(Face* face, Loop* loop, const CClrMatCtx& context);

    File* file_ = nullptr;
    Body* body_ = nullptr;
    std::vector<Vertex*> vertices_;
    std::vector<CreatedEdge> createdEdges_;
    std::vector<std::pair<int, CreatedEdge>> diagonalEdges_;
    KaArray<KaGePoint3d> points_;
    KaArray<int> edgePairs_;
    KaArray<int> faces_;
    std::vector<int> linkedFaces_;
    KaArray<int> colorList_;
    KaArray<int> materialList_;
    KaArray<CClrMatCtx*> contexts_;
    // The contexts to free, copied when the converter is made so that freeing them allocates nothing.
    std::vector<CClrMatCtx*> ownedContexts_;
    int diagonalCounter_ = -1;
    bool goOn_ = false;

    // Lookups that keep the first match of the searches they stand for.
    std::vector<EdgeUse> edgeUses_;
    std::size_t indexedLength_ = 0;
    std::unordered_map<std::uint64_t, int> pairNumbers_;
    std::vector<Lump*> lumps_;
};

} // namespace ACIS
