// The classification members of the File: the kind of the first body and of its faces, and the
// sidedness of its faces.

#include "satcomposer/core/File.h"
#include "satcomposer/core/Topology.h"

namespace ACIS {

namespace {

// An edge that joins faces other than in pairs: neither two nor four coedges use it.
bool joinsOddly(const Edge& edge)
{
    constexpr std::int64_t kPair = 2, kTwoPairs = 4;
    if (edge.IsIsolated())
        return false;
    const std::int64_t coedges = edge.numCoedges();
    return coedges != kPair && coedges != kTwoPairs;
}

// The code of a loop's coedges: 2 at a missing coedge or edge, 4 at an edge that joins oddly, else 0
// to go on. A ring that never comes back is cut after as many steps as the model has records.
std::uint32_t loopCode(const Loop& loop, std::size_t steps)
{
    Coedge* first = loop.GetCoedge();
    if (!first)
        return File::kFaceTypeSingle;
    Coedge* coedge = first;
    for (; coedge && steps > 0; --steps) {
        const Edge* edge = coedge->GetEdge();
        if (!edge)
            return File::kFaceTypeSingle;
        if (joinsOddly(*edge))
            return File::kFaceTypeDouble;
        coedge = coedge->GetNext();
        if (coedge == first)
            break;
    }
    return 0;
}

} // namespace

std::uint32_t File::getFaceType(unsigned int i) const
{
    const auto* face =
        entity_cast<const Face>(GetEntBySubId(kFaceSubentity, static_cast<std::int64_t>(i) + 1));
    if (!face)
        throwError(eInvalidParameter);
    if (face->GetSurface() && face->isDoubleSided())
        return kFaceTypeDouble;
    const Loop* first = face->GetLoop();
    std::size_t steps = size();
    for (const Loop* loop = first; loop && steps > 0; --steps) {
        if (const std::uint32_t code = loopCode(*loop, size()))
            return code;
        loop = loop->GetNext();
        if (loop == first)
            break;
    }
    return kFaceTypeSingle;
}

std::uint32_t File::bodyType() const
{
    const Body* body = GetBody();
    if (!body)
        return kBodyNone;
    if (body->isPlanarSingleFace())
        return kBodyPlanarSingleFace;
    if (faceCache_.empty())
        return kBodyNoFace;
    for (unsigned int i = 0; i < faceCache_.size(); ++i)
        if (getFaceType(i) == kFaceTypeDouble)
            return kBodyDoubleSided;
    return kBodySingleSided;
}

bool File::ChangeFacesDoubleSidedParam(bool doubleSided)
{
    for (const std::int64_t index : faceCache_)
        if (auto* face = entity_cast<Face>(GetEntityByIndex(index)))
            face->SetDoubleSided(doubleSided);
    return true;
}

} // namespace ACIS
