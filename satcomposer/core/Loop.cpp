/*
 * Builds a loop's ring of coedges, finds where it starts, and answers questions about its edges
 * and vertices. GetStart follows the next references to the ring's first coedge and caches it in
 * start_; walk goes round once from there, handing each coedge to a visitor that may stop it. An
 * open chain has no start, so a walk over it visits nothing. Step counts taken from the file's
 * size end the traversals even when the links never lead back.
 */
#include "satcomposer/core/File.h"
#include "satcomposer/core/Topology.h"

#include <unordered_set>

namespace ACIS {

namespace {

constexpr double kPointTolerance = 1e-6;

KaGePoint3d positionOf(const Vertex* vertex)
{
    // Makes validLoop throw, rather than return false, when a coedge lacks a vertex.
    if (!vertex)
        throwError(eInvalidData);
    return vertex->Get3dPoint();
}

} // namespace

Loop::Loop(Coedge* coedge) : ENTITYPatTemplate(coedge->GetFile())
{
    kind_ = RecordKind::kLoop;
    ownRing(coedge);
}

// `list[0]` must exist, as it supplies the file; later null entries are skipped, so A, null, C
// links A to C.
Loop::Loop(Coedge** list, long n) : ENTITYPatTemplate(list[0]->GetFile())
{
    kind_ = RecordKind::kLoop;
    coedge_.set(list[0]);
    list[0]->SetLoop(this);
    noteTopologyChange(*this);
    Coedge* last = list[0];
    for (long i = 1; i < n; ++i) {
        if (!list[i])
            continue;
        last->AddNextInLoop(list[i]);
        last = list[i];
    }
}

void Loop::ownRing(Coedge* coedge)
{
    coedge_.set(coedge);
    // A start cached for an earlier ring would otherwise still be returned by GetStart.
    start_ = nullptr;
    noteTopologyChange(*this);
    std::size_t steps = GetFile()->size();
    for (Coedge* c = coedge; c && steps-- > 0;) {
        c->SetLoop(this);
        c = c->GetNext();
        if (c == coedge)
            break;
    }
}

void Loop::SetCoedge(Coedge* coedge)
{
    // A loop takes its first coedge only once; replacing it is refused before anything changes.
    if (GetCoedge())
        throwError(eInternalError);
    ownRing(coedge);
}

void Loop::SetFace(Face* face)
{
    if (GetFace())
        throwError(eInternalError);
    face_.set(face);
}

void Loop::AddNextLoop(Loop* loop)
{
    Loop* last = this;
    std::size_t steps = GetFile()->size();
    while (last->GetNext() && steps-- > 0)
        last = last->GetNext();
    // Only the tail's link changes, so loops already chained behind `loop` come along with it.
    last->next_.set(loop);
}

// The first coedge met twice along the next references. Almost every loop is a proper ring through
// its coedge, which one pass without memory shows; only a chain that runs into a ring further on
// needs the set of those met.
Coedge* Loop::GetStart() const
{
    if (start_)
        return start_;
    Coedge* first = GetCoedge();
    std::size_t limit = GetFile()->size() + 1;
    for (Coedge* c = first ? first->GetNext() : nullptr; limit-- > 0; c = c->GetNext()) {
        if (!c)
            return nullptr;
        if (c == first)
            return start_ = first;
    }
    // For A, B, C and back to B, the pass above never meets A again and runs out of steps. Here B
    // is the first failed insert, so the ring is B, C and A stays outside it.
    std::unordered_set<const Coedge*> met;
    std::size_t steps = GetFile()->size() + 1;
    for (Coedge* c = GetCoedge(); c && steps-- > 0; c = c->GetNext()) {
        if (!met.insert(c).second)
            return start_ = c;
    }
    return nullptr;
}

template <class Visit>
Coedge* Loop::walk(Visit visit) const
{
    Coedge* start = GetStart();
    std::size_t steps = GetFile()->size();
    for (Coedge* c = start; c && steps-- > 0;) {
        if (visit(c))
            return c;
        c = c->GetNext();
        if (c == start)
            break;
    }
    return nullptr;
}

// Searches from `from` up to but not including `before`; a null `before` allows a full round. In a
// ring A, B, C, from B before A looks at B and C.
const Coedge* Loop::firstStartingAt(const Vertex* vertex, const Coedge* from, const Coedge* before) const
{
    Coedge* first = GetStart();
    std::size_t steps = GetFile()->size();
    for (const Coedge* c = from; c && c != before && steps-- > 0;) {
        if (c->GetEdge() && c->GetStartVertex() == vertex)
            return c;
        c = c->GetNext() ? c->GetNext() : first;
        if (c == from)
            break;
    }
    return nullptr;
}

std::int64_t Loop::numCoedges() const
{
    std::int64_t count = 0;
    walk([&](Coedge*) {
        ++count;
        return false;
    });
    return count;
}

bool Loop::isSingleEdge() const
{
    const Coedge* start = GetStart();
    return start && (start->GetNext() == start || !start->GetNext());
}

Coedge* Loop::findByEdge(const Edge& edge) const
{
    return walk([&](Coedge* c) { return c->GetEdge() == &edge; });
}

Coedge* Loop::findByVertex(const Vertex& vertex) const
{
    return walk([&](Coedge* c) { return c->GetEdge() && c->GetStartVertex() == &vertex; });
}

bool Loop::containVertex(const Vertex& vertex) const
{
    return walk([&](Coedge* c) {
               const Edge* e = c->GetEdge();
               return e && (e->GetStart() == &vertex || e->GetEnd() == &vertex);
           }) != nullptr;
}

std::vector<const Vertex*> Loop::edgeVertices() const
{
    std::vector<const Vertex*> vertices;
    walk([&](Coedge* c) {
        if (const Edge* e = c->GetEdge()) {
            // Vertices follow the edge's own direction and repeats are kept: three edges give six
            // entries.
            vertices.push_back(e->GetStart());
            vertices.push_back(e->GetEnd());
        }
        return false;
    });
    return vertices;
}

void Loop::ReverseLoopOrientation()
{
    // Fetched before the links change, because finding the start depends on them.
    Coedge* start = GetStart();
    std::size_t steps = GetFile()->size();
    for (Coedge* c = start; c && steps-- > 0;) {
        c->SwapNextPrevEdges();
        c->ReverseSense();
        c = c->GetNext();
        if (c == start)
            break;
    }
}

bool Loop::validLoop() const
{
    std::vector<KaGePoint3d> points;
    walk([&](Coedge* c) {
        points.push_back(positionOf(c->GetStartVertex()));
        points.push_back(positionOf(c->GetEndVertex()));
        return false;
    });
    if (points.empty())
        return true;
    const KaGeTol tol(kPointTolerance, kPointTolerance);
    // Points lie in start, end pairs, so each end is compared with the following start: six points
    // check 1 with 2 and 3 with 4, leaving 5 with 0 for the final return. A lone coedge skips this
    // and must close on itself.
    for (std::size_t i = 1; i + 1 < points.size() && points.size() > 2; i += 2)
        if (!points[i].isEqualTo(points[i + 1], tol))
            return false;
    return points.front().isEqualTo(points.back(), tol);
}

} // namespace ACIS
