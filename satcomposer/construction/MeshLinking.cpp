// Linking mesh faces across their shared edges.

#include "host/root/KaError.h"
#include "satcomposer/construction/CSubDMeshConverter.h"
#include "satcomposer/construction/MeshKeys.h"

#include <algorithm>

namespace ACIS {

int CSubDMeshConverter::pointAt(int face, int k) const
{
    return linkedFaces_[static_cast<std::size_t>(face) + 1 + static_cast<std::size_t>(k)];
}

int& CSubDMeshConverter::slotAt(int face, int k)
{
    return linkedFaces_[static_cast<std::size_t>(face) + 1 + static_cast<std::size_t>(countAt(face)) +
                        static_cast<std::size_t>(k)];
}

namespace {

// The position in `list` from `from` on that holds `ordinal`, or -1.
int scanFrom(const KaArray<int>& list, std::size_t& from, int ordinal)
{
    const auto found = std::find(list.begin() + from, list.end(), ordinal);
    if (found == list.end())
        return -1;
    from = static_cast<std::size_t>(found - list.begin());
    return static_cast<int>(from);
}

} // namespace

int CSubDMeshConverter::CreateLinkedFaces()
{
    const KaArray<int>& faces = faces_;
    const KaArray<int>& colours = colorList_;
    const KaArray<int>& materials = materialList_;
    std::size_t colourFrom = 0, materialFrom = 0;
    for (std::size_t p = 0, ordinal = 0; p < faces.size(); ++ordinal) {
        const int n = faces[p];
        if (n < 0 || static_cast<std::size_t>(n) >= faces.size() - p)
            kaThrowInvalidIndex();
        linkedFaces_.push_back(n);
        linkedFaces_.insert(linkedFaces_.end(), faces.begin() + p + 1, faces.begin() + p + 1 + n);
        linkedFaces_.insert(linkedFaces_.end(), static_cast<std::size_t>(n), -1);
        linkedFaces_.push_back(scanFrom(colours, colourFrom, static_cast<int>(ordinal)));
        linkedFaces_.push_back(scanFrom(materials, materialFrom, static_cast<int>(ordinal)));
        p += 1 + static_cast<std::size_t>(n);
    }
    for (int s = 0; s < static_cast<int>(linkedFaces_.size()); s = recordEnd(s)) {
        for (int k = 0; k < countAt(s); ++k) {
            if (slotAt(s, k) != -1)
                continue;
            int partner = s, edge = 0;
            bool opposite = false;
            if (FindPartner(pointAt(s, k), pointAt(s, (k + 1) % countAt(s)), partner, edge, opposite))
                slotAt(s, k) = partner;
            else if (!goOn_)
                return -1;
        }
    }
    return 0;
}

// Every face edge under its undirected key, in record order, so that the first later face with an edge
// is found by binary search rather than by a scan of the records.
void CSubDMeshConverter::indexFaceEdges()
{
    edgeUses_.clear();
    for (int s = 0; s < static_cast<int>(linkedFaces_.size()); s = recordEnd(s)) {
        const int n = countAt(s);
        for (int k = 0; k < n; ++k)
            edgeUses_.push_back({mesh::undirectedKey(pointAt(s, k), pointAt(s, (k + 1) % n)), s});
    }
    std::sort(edgeUses_.begin(), edgeUses_.end());
    indexedLength_ = linkedFaces_.size();
}

bool CSubDMeshConverter::FindPartner(int a, int b, int& face, int& edge, bool& opposite)
{
    if (indexedLength_ != linkedFaces_.size())
        indexFaceEdges();
    const auto later =
        std::upper_bound(edgeUses_.begin(), edgeUses_.end(), EdgeUse{mesh::undirectedKey(a, b), face});
    if (later == edgeUses_.end() || later->key != mesh::undirectedKey(a, b))
        return false;
    const int r = later->face, n = countAt(r);
    for (int k = 0; k < n; ++k) {
        const int from = pointAt(r, k), to = pointAt(r, (k + 1) % n);
        if ((from == a && to == b) || (from == b && to == a)) {
            slotAt(r, k) = face;
            opposite = from == b && to == a;
            face = r;
            edge = k;
            return true;
        }
    }
    return false;
}

void CSubDMeshConverter::ReorderFace(int face)
{
    const int n = countAt(face);
    if (n == 0)
        return;
    auto first = linkedFaces_.begin() + face + 1;
    std::reverse(first, first + n);
    // Edge i ran from point i to i + 1; reversed, edge n-2-i runs the same points backwards, and the last
    // edge keeps its closing place.
    std::reverse(first + n, first + 2 * n - 1);
}

} // namespace ACIS
