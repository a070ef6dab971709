// What bodies, lumps, shells, faces and coedges answer the host.

#include "satcomposer/core/File.h"
#include "satcomposer/core/HostWalk.h"
#include "satcomposer/core/Topology.h"

namespace ACIS {

// Null when the entity belongs to no File. Each getBrep below goes through here and so gives the
// same answer.
KaIBrFile* hostFile(const ENTITY& entity)
{
    File* file = entity.GetFile();
    return file ? file->getIBr() : nullptr;
}

KaIBrFile* Body::getBrep() const
{
    return hostFile(*this);
}
KaIBrFile* Lump::getBrep() const
{
    return hostFile(*this);
}
KaIBrFile* Shell::getBrep() const
{
    return hostFile(*this);
}
KaIBrFile* Face::getBrep() const
{
    return hostFile(*this);
}
KaIBrFile* Loop::getBrep() const
{
    return hostFile(*this);
}
KaIBrFile* Coedge::getBrep() const
{
    return hostFile(*this);
}
KaIBrFile* Edge::getBrep() const
{
    return hostFile(*this);
}
KaIBrFile* Vertex::getBrep() const
{
    return hostFile(*this);
}

// The chain begins at GetShell() and follows GetNext(); start and current tell chainStep where the
// walk stands.
KaIBrShell* Lump::next(const KaIBrShell* start, KaIBrShell*& current) const
{
    return chainStep(GetShell(), start, current, [](const Shell& s) { return s.GetNext(); });
}

KaIBrComplex* Shell::getComplex() const
{
    return GetLump();
}

KaIBrFace* Shell::next(const KaIBrFace* start, KaIBrFace*& current) const
{
    return chainStep(GetFace(), start, current, [](const Face& f) { return f.GetNext(); });
}

KaIBrShell* Face::getShell() const
{
    return GetShell();
}

KaIBrLoop* Face::next(const KaIBrLoop* start, KaIBrLoop*& current) const
{
    return chainStep(GetLoop(), start, current, [](const Loop& l) { return l.GetNext(); });
}

namespace {

// A number that its File's cache no longer holds for the entity names another one: the entity came
// from another model, or the last numbering did not reach it.
KaResult subentPath(const ENTITY& entity, std::int64_t number, int kind, int& type, int& id)
{
    const File* file = entity.GetFile();
    // The number counts only if the cache gives back this same entity for it. Numbers begin at 1,
    // so the 0 of an entity not yet numbered fails before any lookup. On failure type and id keep
    // what the caller had in them.
    if (number < 1 || !file || file->GetEntBySubId(kind, number) != &entity)
        return eNoSubentity;
    type = kind;
    id = static_cast<int>(number);
    return eOk;
}

// Each value serves twice: as the kind under which the File's cache is searched, and as the type
// handed to the host.
enum SubentityType : int { kFaceType = 1, kEdgeType = 2, kVertexType = 3 };

} // namespace

KaResult Face::getSubentPath(int& type, int& id) const
{
    return subentPath(*this, subentityNumber(), kFaceType, type, id);
}

KaResult Edge::getSubentPath(int& type, int& id) const
{
    return subentPath(*this, subentityNumber(), kEdgeType, type, id);
}

KaResult Vertex::getSubentPath(int& type, int& id) const
{
    return subentPath(*this, subentityNumber(), kVertexType, type, id);
}

KaIBrEdge* Coedge::getEdge() const
{
    return GetEdge();
}
KaIBrLoop* Coedge::getLoop() const
{
    return GetLoop();
}

KaIBrCoedge* Coedge::nextOnEdge(const KaIBrCoedge* start, KaIBrCoedge*& current) const
{
    // Without a start the walk begins at this coedge, whatever current holds.
    if (!start)
        return current = const_cast<Coedge*>(this);
    const Coedge* at = libraryEntity<Coedge>(current ? current : start);
    Coedge* partner = at ? at->GetPartner() : nullptr;
    // The walk ends by giving start again. If A and B are each other's partners, a null start on A
    // gives A, the next step B, and the step after it A. A coedge without a partner gives start at
    // once.
    return current = partner ? partner : const_cast<KaIBrCoedge*>(start);
}

} // namespace ACIS
