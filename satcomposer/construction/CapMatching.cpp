// The two caps of a partial turn meet on the axis: there the end cap takes the start cap's vertices
// and edges, so that the solid closes.

#include "satcomposer/construction/Revolution.h"
#include "satcomposer/construction/SideFaces.h"
#include "satcomposer/core/Body.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/Topology.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace ACIS::revolve {

namespace {

const KaGeTol kSameVertex(kOnAxis);

// Replaces `from` by `to` at either end of the coedge's edge.
void replaceEdgeVertex(Coedge* coedge, Vertex* to, const Vertex* from)
{
    Edge* edge = coedge ? coedge->GetEdge() : nullptr;
    if (!edge)
        return;
    if (edge->GetStart() == from)
        edge->SetStart(to);
    if (edge->GetEnd() == from)
        edge->SetEnd(to);
}

// A straight line, as a straight record or a NURBS curve without bends; `known` false when a NURBS
// form is missing.
bool isLine(const Edge* edge, bool& known)
{
    const int kind = edge->GetCurveType();
    if (kind == side::kStraightCurve)
        return true;
    if (kind != side::kNurbsCurve)
        return false;
    KaGeNurbCurve3d nurb;
    if (!edge->GetCurveAsNurb(nurb, kAsStored)) {
        known = false;
        return false;
    }
    return nurb.isLinear(KaGeContext::gTol);
}

// What the matching leaves over, each once, destroyed together at the end. A point goes with its
// vertex unless a vertex that stays stands on it.
class Duplicates {
public:
    explicit Duplicates(File& file) : file_(file) {}

    void add(ENTITY* entity)
    {
        if (entity && marked_.insert(entity).second)
            order_.push_back(entity);
    }
    void addPoint(Point* point)
    {
        if (point)
            points_.insert(point);
    }

    void destroy()
    {
        if (order_.empty())
            return;
        for (ENTITY* entity : file_.entities()) {
            const auto* vertex = entity_cast<Vertex>(entity);
            if (vertex && !marked_.count(entity))
                points_.erase(vertex->GetPoint());
        }
        for (ENTITY* entity : file_.entities())
            if (points_.count(entity))
                add(entity);
        destroyEntities(file_, order_, true);
        order_.clear();
        marked_.clear();
        points_.clear();
    }

private:
    File& file_;
    std::vector<ENTITY*> order_;
    std::unordered_set<const ENTITY*> marked_;
    std::unordered_set<const ENTITY*> points_;
};

class CapMatch {
public:
    explicit CapMatch(File& file) : duplicates_(file) {}

    bool matchLoop(const Loop* startLoop, const Loop* endLoop, std::size_t limit)
    {
        Coedge* first = startLoop->GetStart();
        Coedge* d = endLoop->GetStart();
        for (Coedge* c = first; c && d && limit-- > 0;) {
            matchPair(c, d);
            c = c->GetNext();
            d = d->GetPrevious();
            if (c == first)
                break;
        }
        return sound_;
    }

    void finish() { duplicates_.destroy(); }

private:
    void matchPair(Coedge* c, Coedge* d)
    {
        Vertex* s = c->GetStartVertex();
        Vertex* t = c->GetEndVertex();
        Vertex* s2 = d->GetStartVertex();
        Vertex* t2 = d->GetEndVertex();
        const bool a = s->isEqualIn3d(t2, kSameVertex);
        const bool b = s2->isEqualIn3d(t, kSameVertex);
        std::vector<Vertex*> gone;
        if (a && s != t2) {
            replaceEdgeVertex(d, s, t2);
            replaceEdgeVertex(d->GetNext(), s, t2);
            gone.push_back(t2);
        }
        if (b && t != s2) {
            replaceEdgeVertex(d, t, s2);
            replaceEdgeVertex(d->GetPrevious(), t, s2);
            gone.push_back(s2);
        }
        for (Vertex* vertex : gone)
            dropVertex(vertex, s, t);
        if (a && b)
            shareAxisEdge(c, d);
    }

    // A vertex the start cap keeps stays.
    void dropVertex(Vertex* vertex, const Vertex* s, const Vertex* t)
    {
        if (vertex == s || vertex == t)
            return;
        duplicates_.add(vertex);
        duplicates_.addPoint(vertex->GetPoint());
    }

    void shareAxisEdge(Coedge* c, Coedge* d)
    {
        Edge* edge = c->GetEdge();
        Edge* former = d->GetEdge();
        if (edge == former)
            return;
        bool known = true;
        const bool lines = isLine(edge, known) && isLine(former, known);
        if (!known) {
            sound_ = false;
            return;
        }
        if (!lines)
            return;
        former->RemoveCoedge(d);
        d->SetEdge(edge);
        d->SetSense(c->GetSense());
        edge->AddCoedgeOnEdge(d);
        former->GetStart()->SetEdge(edge);
        former->GetEnd()->SetEdge(edge);
        // The former edge's curve stays in the model, used by nothing.
        duplicates_.add(former);
    }

    Duplicates duplicates_;
    bool sound_ = true;
};

} // namespace

bool matchRegionVertices(Face* start, Face* end)
{
    File& file = *start->GetFile();
    CapMatch match(file);
    bool sound = true;
    std::size_t steps = file.size();
    const Loop* m = end->GetLoop();
    for (const Loop* l = start->GetLoop(); l && m && steps-- > 0; l = l->GetNext(), m = m->GetNext()) {
        sound = match.matchLoop(l, m, file.size()) && sound;
        if (l->GetNext() == start->GetLoop())
            break;
    }
    match.finish();
    return sound;
}

} // namespace ACIS::revolve
