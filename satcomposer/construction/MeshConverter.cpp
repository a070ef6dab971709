// The mesh conversion's driver, and the File's entry point to it.

#include "host/root/KaError.h"
#include "satcomposer/construction/CSubDMeshConverter.h"
#include "satcomposer/construction/MeshKeys.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/Topology.h"

#include <algorithm>
#include <new>

namespace ACIS {

CSubDMeshConverter::CSubDMeshConverter() = default;

CSubDMeshConverter::CSubDMeshConverter(File* file, const KaArray<KaGePoint3d>& points,
                                       const KaArray<int>& edgePairs, const KaArray<int>& faces,
                                       KaArray<int>& colorList, KaArray<int>& materialList,
                                       KaArray<CClrMatCtx*>& contexts, bool goOn)
    : file_(file), points_(points), edgePairs_(edgePairs), faces_(faces), colorList_(colorList),
      materialList_(materialList), contexts_(contexts), goOn_(goOn)
{
    const KaArray<CClrMatCtx*>& given = contexts_;
    try {
        ownedContexts_.assign(given.begin(), given.end());
    } catch (const std::bad_alloc&) {
        // The contexts are the call's even when there is no room to list them: free each the first time
        // it is met, looking back for it, which needs no memory.
        for (auto context = given.begin(); context != given.end(); ++context)
            if (std::find(given.begin(), context, *context) == context)
                delete *context;
        throw;
    }
}

CSubDMeshConverter::~CSubDMeshConverter()
{
    // The caller may list one context for several faces; it is freed once.
    std::sort(ownedContexts_.begin(), ownedContexts_.end());
    for (std::size_t i = 0; i < ownedContexts_.size(); ++i)
        if (i == 0 || ownedContexts_[i] != ownedContexts_[i - 1])
            delete ownedContexts_[i];
    contexts_.clear();
}

// Counts that are negative or run past the face list, and an edge list of odd length, are refused
// before anything is made.
bool CSubDMeshConverter::validInput() const
{
    if (edgePairs_.size() % 2 != 0)
        return false;
    const KaArray<int>& faces = faces_;
    std::size_t p = 0;
    while (p < faces.size()) {
        const int n = faces[p];
        if (n < 0 || static_cast<std::size_t>(n) >= faces.size() - p)
            return false;
        p += 1 + static_cast<std::size_t>(n);
    }
    return true;
}

// The number of the mesh edge between a and b: the first pair of the list with those ends either way
// round, or a new pair from a to b.
int CSubDMeshConverter::meshEdgeNumber(int a, int b)
{
    const auto [found, added] =
        pairNumbers_.emplace(mesh::undirectedKey(a, b), static_cast<int>(createdEdges_.size()));
    if (added) {
        edgePairs_.push_back(a);
        edgePairs_.push_back(b);
        createdEdges_.emplace_back();
    }
    return found->second;
}

bool CSubDMeshConverter::buildFaceOf(int face, int object)
{
    const int n = countAt(face);
    KaArray<int> pointNumbers, edgeNumbers;
    for (int k = 0; k < n; ++k) {
        const int a = pointAt(face, k), b = pointAt(face, (k + 1) % n);
        pointNumbers.push_back(a);
        edgeNumbers.push_back(meshEdgeNumber(a, b));
    }
    const int colorPosition =
        linkedFaces_[static_cast<std::size_t>(face) + 2 * static_cast<std::size_t>(n) + 1];
    const int materialPosition =
        linkedFaces_[static_cast<std::size_t>(face) + 2 * static_cast<std::size_t>(n) + 2];
    return CreateFace(pointNumbers, edgeNumbers, object, colorPosition, materialPosition);
}

int CSubDMeshConverter::CreateSAT()
{
    try {
        if (!validInput())
            return kMeshFailed;
        if (CreateLinkedFaces() == -1 && !goOn_)
            return kMeshOpenEdge;
        ObjectMap objects;
        FindDisjointObj(objects);
        CheckFaces(objects);
        body_ = new Body(file_);
        const KaArray<int>& pairs = edgePairs_;
        createdEdges_.assign(pairs.size() / 2, CreatedEdge{});
        for (std::size_t i = 0; i < createdEdges_.size(); ++i)
            pairNumbers_.emplace(mesh::undirectedKey(pairs[2 * i], pairs[2 * i + 1]), static_cast<int>(i));
        const KaArray<KaGePoint3d>& points = points_;
        for (const KaGePoint3d& point : points)
            vertices_.push_back(Vertex::CreateFromGePoint(file_, point));
        for (const auto& [object, members] : objects) {
            for (const int face : members) {
                if (!buildFaceOf(face, object))
                    return kMeshFailed;
            }
        }
        return kMeshMade;
    } catch (...) {
        return kMeshFailed;
    }
}

int File::CreateSATFromMesh(const KaArray<KaGePoint3d>& points, const KaArray<int>& edgePairs,
                            const KaArray<int>& faces, KaArray<int>& colorList, KaArray<int>& materialList,
                            KaArray<CClrMatCtx*>& contexts, bool goOn)
{
    int status = kMeshFailed;
    try {
        CSubDMeshConverter converter(this, points, edgePairs, faces, colorList, materialList, contexts, goOn);
        status = converter.CreateSAT();
        if (status == kMeshMade)
            CachedEdgesFacesIndex();
    } catch (...) {
        status = kMeshFailed;
    }
    if (status != kMeshMade)
        Clear();
    return status;
}

} // namespace ACIS
