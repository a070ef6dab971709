// Splitting a linked mesh into its connected objects, and turning them to face outward.

#include "host/geometry/KaGeConstruction.h"
#include "host/root/KaError.h"
#include "satcomposer/construction/CSubDMeshConverter.h"

#include <algorithm>
#include <deque>

namespace ACIS {

namespace {

// The single-precision constants of the volume test, widened.
constexpr double kReferenceStart = static_cast<double>(0.01f);
constexpr double kSolidTolerance = static_cast<double>(0.001f);

} // namespace

// Turns the partner across edge k of `face` when it runs that edge the same way as `face`. The partner's
// edge is the one that links back to `face`, else the first with the same ends.
void CSubDMeshConverter::orientFrom(int face, int k)
{
    const int partner = slotAt(face, k);
    const int a = pointAt(face, k), b = pointAt(face, (k + 1) % countAt(face));
    const int n = countAt(partner);
    int sameWay = -1;
    for (int j = 0; j < n; ++j) {
        const int from = pointAt(partner, j), to = pointAt(partner, (j + 1) % n);
        if (!((from == a && to == b) || (from == b && to == a)))
            continue;
        if (sameWay == -1 || slotAt(partner, j) == face)
            sameWay = from == a ? 1 : 0;
        if (slotAt(partner, j) == face)
            break;
    }
    if (sameWay == 1)
        ReorderFace(partner);
}

void CSubDMeshConverter::FindDisjointObj(ObjectMap& objects)
{
    // The walk always starts at the first record, present or not.
    if (linkedFaces_.empty())
        kaThrowInvalidIndex();
    std::vector<char> taken(linkedFaces_.size(), 0);
    int seed = 0, object = 0;
    for (;;) {
        std::vector<int> members{seed};
        std::deque<int> queue{seed};
        taken[static_cast<std::size_t>(seed)] = 1;
        while (!queue.empty()) {
            const int face = queue.front();
            queue.pop_front();
            for (int k = 0; k < countAt(face); ++k) {
                const int partner = slotAt(face, k);
                if (partner == -1 || taken[static_cast<std::size_t>(partner)])
                    continue;
                orientFrom(face, k);
                taken[static_cast<std::size_t>(partner)] = 1;
                members.push_back(partner);
                queue.push_back(partner);
            }
        }
        std::sort(members.begin(), members.end());
        objects[object++] = std::move(members);
        while (seed < static_cast<int>(linkedFaces_.size()) && taken[static_cast<std::size_t>(seed)])
            seed = recordEnd(seed);
        if (seed >= static_cast<int>(linkedFaces_.size()))
            return;
    }
}

void CSubDMeshConverter::CheckFaces(ObjectMap& objects)
{
    const KaArray<KaGePoint3d>& points = points_;
    for (auto& [object, members] : objects) {
        KaArray<KaGePoint3d> triangles;
        KaGePoint3d reference(kReferenceStart, kReferenceStart, kReferenceStart);
        for (const int face : members) {
            if (countAt(face) != 3)
                continue;
            for (int k = 0; k < 3; ++k) {
                const KaGePoint3d& p = points[static_cast<std::size_t>(pointAt(face, k))];
                triangles.push_back(p);
                reference = KaGePoint3d(std::min(reference.x, p.x), std::min(reference.y, p.y),
                                        std::min(reference.z, p.z));
            }
        }
        double volume = 0;
        bool valid = false;
        if (geSolidSignedVolume(triangles, volume, reference) != KaGe::kOk || !(volume < 0.0))
            continue;
        if (geValidSolid(triangles, valid, KaGeTol(kSolidTolerance, kSolidTolerance)) != KaGe::kOk || !valid)
            continue;
        for (const int face : members)
            ReorderFace(face);
    }
}

} // namespace ACIS
