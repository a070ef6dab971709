// The face, edge and vertex numbering of the first body.

#include "satcomposer/core/File.h"
#include "satcomposer/core/Topology.h"

namespace ACIS {

// Appends each entity once; every walk along links read from the file stops after as many steps as
// the model has entities.
//
// Walking on from a lump, shell, subshell, face, loop, coedge or wire always takes the same steps, so a
// second walk from it would append nothing: a walk ends at a record that an earlier step walked from.
// Each record is then walked from once, and chains that come back on themselves cost no more than their
// records, however they nest; the numbering is that of walking every chain to its end.
class File::CacheBuilder {
public:
    explicit CacheBuilder(const File& file)
        : file_(file), seen_(kinds * file.size(), false), walked_(file.size(), false)
    {}

    void fromBody(const Body& body)
    {
        fromWire(body.GetWire());
        std::size_t lumps = limit();
        for (const Lump* lump = body.GetLump(); lump && lumps-- > 0 && firstWalk(lump);
             lump = lump->GetNext()) {
            std::size_t shells = limit();
            for (const Shell* shell = lump->GetShell(); shell && shells-- > 0 && firstWalk(shell);
                 shell = shell->GetNext())
                fromShell(*shell);
        }
        fromDeeperSubShells();
    }

    void fromEdgesInTable()
    {
        for (ENTITY* entity : file_.entities_)
            if (auto* edge = entity_cast<Edge>(entity))
                append(edge, kEdge);
    }

private:
    enum Kind { kFace, kEdge, kVertex, kinds };

    std::size_t limit() const { return file_.size(); }

    // False for a record walked from before. A record outside the table cannot be marked; the step
    // limits alone end the walks through it.
    bool firstWalk(const ENTITY* entity)
    {
        if (entity->index() < 0 || static_cast<std::size_t>(entity->index()) >= file_.size())
            return true;
        const auto slot = static_cast<std::size_t>(entity->index());
        if (walked_[slot])
            return false;
        walked_[slot] = true;
        return true;
    }

    // The first level of subshells, then the shell's own faces.
    void fromShell(const Shell& shell)
    {
        fromSubShells(shell.GetSubShell());
        fromFaceAndWire(shell.GetFace(), shell.GetWire());
    }

    void fromSubShells(const SubShell* first)
    {
        std::size_t steps = limit();
        for (const SubShell* sub = first; sub && steps-- > 0 && firstWalk(sub); sub = sub->GetNext()) {
            fromFaceAndWire(sub->GetFace(), sub->GetWire());
            if (sub->GetChildSubShell())
                deeper_.push_back(sub->GetChildSubShell());
        }
    }

    // Subshells below the first level are numbered after every other face of the body, level by level,
    // so that no face is lost and every other keeps its number.
    void fromDeeperSubShells()
    {
        for (std::size_t i = 0; i < deeper_.size() && i < limit(); ++i)
            fromSubShells(deeper_[i]);
    }

    // A face read from a file is followed in its File's arena by its loops and coedges, and then by the
    // next face: asking for those bytes at once lets the walk find them without waiting for each link.
    // Lines asked for at an earlier face are not asked for again.
    void fetchAfter(const Face* face)
    {
        constexpr std::size_t kLine = 64;
        constexpr std::size_t kBytes = 3072;
        const auto bytes = reinterpret_cast<std::uintptr_t>(face);
        std::uintptr_t from = fetchedTo_ > bytes && fetchedTo_ <= bytes + kBytes ? fetchedTo_ : bytes;
        for (; from < bytes + kBytes; from += kLine)
            __builtin_prefetch(reinterpret_cast<const void*>(from)); // NOLINT(performance-no-int-to-ptr)
        fetchedTo_ = from;
    }

    void fromFaceAndWire(const Face* first, const Wire* wire)
    {
        std::size_t faces = limit();
        for (const Face* face = first; face && faces-- > 0 && firstWalk(face); face = face->GetNext()) {
            fetchAfter(face);
            append(face, kFace);
            const Loop* start = face->GetLoop();
            std::size_t loops = limit();
            for (const Loop* loop = start; loop && loops-- > 0 && firstWalk(loop); loop = loop->GetNext()) {
                fromCoedge(loop->GetStart());
                if (loop->GetNext() == start)
                    break;
            }
        }
        fromWire(wire);
    }

    void fromWire(const Wire* first)
    {
        std::size_t wires = limit();
        for (const Wire* wire = first; wire && wires-- > 0 && firstWalk(wire); wire = wire->GetNext())
            fromCoedge(wire->GetCoedge());
    }

    void fromCoedge(const Coedge* first)
    {
        std::size_t steps = limit();
        for (const Coedge* coedge = first; coedge && steps-- > 0 && firstWalk(coedge);) {
            // An edge met before had its vertices numbered then; most edges are met twice.
            const Edge* edge = coedge->GetEdge();
            if (edge && append(edge, kEdge) != kMetBefore) {
                append(edge->GetStart(), kVertex);
                if (edge->GetEnd() != edge->GetStart())
                    append(edge->GetEnd(), kVertex);
            }
            const Coedge* next = coedge->GetNext();
            if (next == coedge || next == first)
                break;
            coedge = next;
        }
    }

    enum Appended { kAppended, kMetBefore, kNotNumbered };

    template <class T>
    Appended append(const T* entity, Kind kind)
    {
        if (!entity || entity->index() < 0 || static_cast<std::size_t>(entity->index()) >= file_.size())
            return kNotNumbered;
        const std::size_t slot = kind * file_.size() + static_cast<std::size_t>(entity->index());
        if (seen_[slot])
            return kMetBefore;
        seen_[slot] = true;
        std::vector<std::int64_t>& cache = kind == kFace   ? file_.faceCache_
                                           : kind == kEdge ? file_.edgeCache_
                                                           : file_.vertexCache_;
        cache.push_back(entity->index());
        entity->setSubentityNumber(static_cast<std::int64_t>(cache.size()));
        return kAppended;
    }

    const File& file_;
    std::vector<bool> seen_;
    std::vector<bool> walked_; // by record index
    std::vector<const SubShell*> deeper_;
    std::uintptr_t fetchedTo_ = 0; // the end of the bytes asked for
};

void File::CachedEdgesFacesIndex() const
{
    faceCache_.clear();
    edgeCache_.clear();
    vertexCache_.clear();
    CacheBuilder builder(*this);
    if (const Body* body = GetBody())
        builder.fromBody(*body);
    else
        builder.fromEdgesInTable();
}

void File::clearCaches()
{
    faceCache_.clear();
    edgeCache_.clear();
    vertexCache_.clear();
}

ENTITY* File::GetEntBySubId(int type, std::int64_t id) const
{
    const std::vector<std::int64_t>* caches[] = {&faceCache_, &edgeCache_, &vertexCache_};
    if (type < 1 || type > 3)
        return nullptr;
    const std::vector<std::int64_t>& cache = *caches[type - 1];
    if (id < 1 || static_cast<std::uint64_t>(id) > cache.size())
        return nullptr;
    return GetEntityByIndex(cache[static_cast<std::size_t>(id - 1)]);
}

void File::countForCaches(const ENTITY* entity, RecordsRead& read)
{
    if (entity_cast<const Face>(entity))
        ++read.faces;
    else if (entity_cast<const Edge>(entity))
        ++read.edges;
    else if (entity_cast<const Vertex>(entity))
        ++read.vertices;
}

} // namespace ACIS
