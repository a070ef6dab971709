/*
 * Walks the records of a File and tests that their links agree in both directions. For each record
 * the owner's side comes first, following the chains it starts, then the child's side, asking
 * whether the owner it names leads back to it, and last its attributes. Faults meet in AddError,
 * which reports to the sink and throws unless the fault is a warning. CheckTopology sets the
 * number offset that the reports use, and the member sets gathered for long chains are kept
 * between records, so the model must not change during a run.
 */
#include "satcomposer/core/TopologyCheck.h"

#include "satcomposer/core/Attrib.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/Topology.h"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace ACIS {

namespace {

// The codes select a fixed text in faultText; kOwnMessage makes AddError keep the text its caller
// passed.
enum Fault : long {
    kOwnMessage = 0,
    kUnexpectedOwner = 1,
    kNotSimple = 2,
    kFormsLoop = 3,
    kNoLoop = 4,
    kNullStart = 5,
};

const wchar_t* faultText(long code)
{
    switch (code) {
    case kUnexpectedOwner: return L"Unexpected owner";
    case kNotSimple: return L"Next pointers do not form simple loop or chain";
    case kFormsLoop: return L"Next pointers form a loop";
    case kNoLoop: return L"Next pointers do not form a loop";
    case kNullStart: return L"Start of chain is null";
    default: return L"Bad entity";
    }
}

// The elements met along one chain; meeting one again is a fault. Most chains are short: they are
// searched in place, and only a long one is put in a set.
class Seen {
public:
    // Records the element and returns true on the first meeting, false on a repeat. The first 16
    // distinct elements fill the array and the 17th goes into the set, so once the array is full
    // both places have to be searched.
    bool firstTime(const ENTITY* e)
    {
        if (count_ < kInPlace) {
            if (std::find(first_.begin(), first_.begin() + count_, e) != first_.begin() + count_)
                return false;
            first_[count_++] = e;
            return true;
        }
        if (std::find(first_.begin(), first_.end(), e) != first_.end())
            return false;
        return rest_.insert(e).second;
    }

private:
    static constexpr std::size_t kInPlace = 16;

    std::array<const ENTITY*, kInPlace> first_{};
    std::size_t count_ = 0;
    std::unordered_set<const ENTITY*> rest_;
};

// A true sense means the coedge runs from the edge's start to its end, and a false one swaps the
// two. A null coedge or one without an edge gives null.
const Vertex* startVertex(const Coedge* c)
{
    const Edge* e = c ? c->GetEdge() : nullptr;
    return e ? (c->GetSense() ? e->GetStart() : e->GetEnd()) : nullptr;
}

const Vertex* endVertex(const Coedge* c)
{
    const Edge* e = c ? c->GetEdge() : nullptr;
    return e ? (c->GetSense() ? e->GetEnd() : e->GetStart()) : nullptr;
}

bool liesOn(const Coedge* c, const Edge* e)
{
    return c && c->GetEdge() == e;
}

} // namespace

// Bounds the cached walks: distinct records of the file cannot outnumber its entries.
std::size_t AcisTopologyCheck::limit() const
{
    return file_->size();
}

// Turns a record's index into the number shown in reports. When an asmheader comes first the
// offset is 1, so index 5 is reported as 4; a null entity is reported as -1.
long AcisTopologyCheck::number(const ENTITY* entity) const
{
    return entity ? static_cast<long>(entity->index()) - offset_ : -1;
}

KaString AcisTopologyCheck::subject(const char* kind, const ENTITY* entity) const
{
    return KaString::format(L"%ld %ls", number(entity), KaString(kind).c_str());
}

// A warning is reported and counted like an error, but returns before the throw. An error throws
// whether or not there is a sink, and also when the sink asks for fixes.
void AcisTopologyCheck::AddError(long code, const KaString& subject, KaString& message, bool noThrow)
{
    if (code != kOwnMessage)
        message = faultText(code);
    if (sink_) {
        sink_->printError(subject, message, {}, {});
        sink_->errorsFound(1);
    }
    if (noThrow)
        return;
    if (sink_ && sink_->fixErrors())
        sink_->errorsFixed(1);
    throwError(eModelingError);
}

thread_local KaString AcisTopologyCheck::strDefErrorMsg;

// Does not return, since it passes false for noThrow. The chain walks rely on this: the repeat
// found by Seen is what stops them on a ring. The text goes into the shared buffer and can still
// be read after the throw.
void AcisTopologyCheck::fault(long code, const char* kind, const ENTITY* entity)
{
    AddError(code, subject(kind, entity), strDefErrorMsg, false);
}

void AcisTopologyCheck::message(const char* kind, const ENTITY* entity, const KaString& text, bool warning)
{
    // AddError takes the text by non-const reference, so the caller's constant needs a copy.
    KaString copy = text;
    AddError(kOwnMessage, subject(kind, entity), copy, warning);
}

void AcisTopologyCheck::RiseChildConnErr(const KaString& ownerKind, long ownerNumber)
{
    KaString text = L"Invalid child entity";
    AddError(kOwnMessage, KaString::format(L"%ld ", ownerNumber) + ownerKind, text, false);
}

void AcisTopologyCheck::CheckTopology()
{
    if (!file_ || file_->size() == 0)
        return;
    const ENTITY* first = file_->GetEntityByIndex(0);
    // True becomes 1 and false 0, so the numbers shift by one only when the first record is an
    // asmheader, whatever its case.
    offset_ = first && Ka_stricmpA(first->GetName(static_cast<long>(file_->GetVersion())), "asmheader") == 0;
    // An SCException leaves as a modeling error whatever code it carried, and anything else as an
    // internal error. The lookup of the first record stands outside and is not translated.
    try {
        for (const ENTITY* entity : file_->entities())
            if (entity)
                checkRecord(entity);
    } catch (const SCException&) {
        throwError(eModelingError);
    } catch (...) {
        throwError(eInternalError);
    }
}

// Bodies, edges and vertices skip the test against an owner. The other topology records run their
// own check first, so a fault in the chains they start is reported ahead of one in their link to
// the owner. A record of another kind has just its attributes checked.
void AcisTopologyCheck::checkRecord(const ENTITY* e)
{
    if (auto* body = entity_cast<const Body>(e)) {
        CheckBody(body);
    } else if (auto* edge = entity_cast<const Edge>(e)) {
        CheckEdge(edge);
    } else if (auto* vertex = entity_cast<const Vertex>(e)) {
        CheckVertex(vertex);
    } else {
        bool child = true;
        if (auto* x = entity_cast<const Lump>(e))
            CheckLump(x);
        else if (auto* s = entity_cast<const Shell>(e))
            CheckShell(s);
        else if (auto* sub = entity_cast<const SubShell>(e))
            CheckSubShell(sub);
        else if (auto* f = entity_cast<const Face>(e))
            CheckFace(f);
        else if (auto* w = entity_cast<const Wire>(e))
            CheckWire(w);
        else if (auto* l = entity_cast<const Loop>(e))
            CheckLoop(l);
        else if (auto* c = entity_cast<const Coedge>(e))
            CheckCoedge(c);
        else
            child = false;
        if (child)
            CheckChildEntity(e);
    }
    CheckAttributes(e);
}

// Both chains may be empty. The owner is tested before the repeat, so in a chain A, B, A with
// correct owners the third step reports that the chain is not simple.
void AcisTopologyCheck::CheckBody(const Body* body)
{
    if (!body)
        return;
    Seen lumps;
    for (const Lump* lump = body->GetLump(); lump; lump = lump->GetNext()) {
        if (lump->GetBody() != body)
            fault(kUnexpectedOwner, "Body", body);
        if (!lumps.firstTime(lump))
            fault(kNotSimple, "Body", body);
    }
    Seen wires;
    for (const Wire* wire = body->GetWire(); wire; wire = wire->GetNext()) {
        if (wire->GetEntity() != body)
            fault(kUnexpectedOwner, "Body", body);
        if (!wires.firstTime(wire))
            fault(kNotSimple, "Body", body);
    }
}

void AcisTopologyCheck::CheckLump(const Lump* lump)
{
    if (!lump)
        return;
    // A lump needs at least one shell, whereas a body without lumps passes.
    if (!lump->GetShell())
        fault(kNullStart, "Lump", lump);
    Seen shells;
    for (const Shell* shell = lump->GetShell(); shell; shell = shell->GetNext()) {
        if (shell->GetLump() != lump)
            fault(kUnexpectedOwner, "Lump", lump);
        if (!shells.firstTime(shell))
            fault(kNotSimple, "Lump", lump);
    }
}

void AcisTopologyCheck::CheckShell(const Shell* shell)
{
    if (!shell)
        return;
    Seen subshells;
    for (const SubShell* sub = shell->GetSubShell(); sub; sub = sub->GetNext())
        if (!subshells.firstTime(sub))
            fault(kNotSimple, "Shell", shell);
    if (const Face* first = shell->GetFace()) {
        if (shell->GetWire())
            message("Shell", shell, L"Shell has face and wire");
        Seen faces;
        // A return to the first face is reported as a loop, and a return to a later one as not
        // simple: A, B, A gives the former and A, B, C, B the latter. The first is caught before
        // the walk re-enters the face, so Seen does not get to report it.
        for (const Face* face = first; face;) {
            if (face->GetShell() != shell)
                fault(kUnexpectedOwner, "Shell", shell);
            if (!faces.firstTime(face))
                fault(kNotSimple, "Shell", shell);
            face = face->NextFace();
            if (face == first)
                fault(kFormsLoop, "Shell", shell);
        }
    } else if (!shell->GetWire()) {
        // Faces or wires may all sit in subshells, so the warning is given only when there is no
        // subshell either. Being a warning, it lets the check go on.
        if (!shell->GetSubShell())
            message("Shell", shell, L"Empty shell", true);
    } else {
        const Wire* first = shell->GetWire();
        Seen wires;
        for (const Wire* wire = first; wire;) {
            if (wire->GetEntity() != shell)
                fault(kUnexpectedOwner, "Shell", shell);
            if (!wires.firstTime(wire))
                fault(kNotSimple, "Shell", shell);
            wire = wire->NextWire();
            if (wire == first)
                fault(kFormsLoop, "Shell", shell);
        }
    }
}

void AcisTopologyCheck::CheckSubShell(const SubShell* sub)
{
    if (!sub)
        return;
    // One of the three is enough: a subshell may hold just children, just faces or just wires.
    if (!sub->GetChildSubShell() && !sub->GetFace() && !sub->GetWire())
        fault(kNullStart, "SubShell", sub);
    Seen children;
    for (const SubShell* child = sub->GetChildSubShell(); child;) {
        if (child->GetParent() != sub)
            fault(kUnexpectedOwner, "SubShell", sub);
        if (!children.firstTime(child))
            fault(kNotSimple, "SubShell", sub);
        child = child->GetNext();
        if (child == sub->GetChildSubShell())
            fault(kFormsLoop, "SubShell", sub);
    }
    // The subshell's own first face or wire must name it; the walk then goes on while the next ones do,
    // and ends where it leaves for the children.
    Seen faces;
    for (const Face* face = sub->GetFace(); face;) {
        if (face->GetSubshell() != sub)
            fault(kUnexpectedOwner, "SubShell", sub);
        if (!faces.firstTime(face))
            fault(kNotSimple, "SubShell", sub);
        face = face->NextFace();
        if (face == sub->GetFace())
            fault(kFormsLoop, "SubShell", sub);
        // Must follow the loop test. Leaving here keeps the owner test at the top of the loop from
        // faulting a face that belongs to another subshell.
        if (face && face->GetSubshell() != sub)
            break;
    }
    Seen wires;
    for (const Wire* wire = sub->GetWire(); wire;) {
        if (wire->GetSubshell() != sub)
            fault(kUnexpectedOwner, "SubShell", sub);
        if (!wires.firstTime(wire))
            fault(kNotSimple, "SubShell", sub);
        wire = wire->NextWire();
        if (wire == sub->GetWire())
            fault(kFormsLoop, "SubShell", sub);
        if (wire && wire->GetSubshell() != sub)
            break;
    }
}

// A face without loops passes. The chain of loops must end in null, so a ring is reported as not
// simple.
void AcisTopologyCheck::CheckFace(const Face* face)
{
    if (!face)
        return;
    Seen loops;
    for (const Loop* loop = face->GetLoop(); loop; loop = loop->GetNext()) {
        if (loop->GetFace() != face)
            fault(kUnexpectedOwner, "Face", face);
        if (!loops.firstTime(loop))
            fault(kNotSimple, "Face", face);
    }
}

void AcisTopologyCheck::CheckLoop(const Loop* loop)
{
    if (!loop)
        return;
    const Coedge* first = loop->GetCoedge();
    if (!first)
        fault(kNullStart, "Loop", loop);
    Seen coedges;
    const Coedge* c = first;
    // Coedges must form a closed ring, unlike the chains above, so a null next is a fault. The end
    // test comes last so that a loop of one coedge, whose next is itself, is still checked once. A
    // ring that closes on a later coedge, as in A, B, C, B, is caught by Seen.
    do {
        if (c->GetOwner() != loop)
            fault(kUnexpectedOwner, "Loop", loop);
        if (!coedges.firstTime(c))
            fault(kNotSimple, "Loop", loop);
        const Coedge* n = c->GetNext();
        if (!n)
            fault(kNoLoop, "Loop", loop);
        // Consecutive coedges must meet: the vertex where one ends, taken in its own direction, is
        // the one where the next starts. For a loop of one coedge this means that its edge starts
        // and ends at the same vertex.
        if (endVertex(c) != startVertex(n))
            message("Loop", loop,
                    KaString::format(L"Vertex on edge %ld do not match with vertex on edge %ld",
                                     static_cast<long>(File::GetIndexByEntity(c->GetEdge())),
                                     static_cast<long>(File::GetIndexByEntity(n->GetEdge()))));
        if (n->GetPrevious() != c)
            message("Loop", loop,
                    KaString::format(L"Inconsistent prev/next pointers on coedges %ld, %ld", number(c),
                                     number(n)));
        c = n;
    } while (c != first);
}

void AcisTopologyCheck::CheckCoedge(const Coedge* coedge)
{
    if (!coedge)
        return;
    const Edge* e = coedge->GetEdge();
    // The edge names a single coedge, so it is enough that this coedge or one of its partners is
    // the one named. With partners A and B and an edge naming B, the check of A starts with false
    // and turns true at B.
    bool reachedFromEdge = e && e->GetCoedge() == coedge;
    Seen partners;
    for (const Coedge* p = coedge->GetPartner(); p != coedge;) {
        // A coedge without a partner is accepted and leaves at once. Null after at least one
        // partner means that the ring does not close back on this coedge.
        if (!p) {
            if (coedge->GetPartner())
                message("Coedge", coedge, L"Coedge doesn't has the partner");
            break;
        }
        if (!partners.firstTime(p))
            fault(kNotSimple, "Coedge", coedge);
        if (!liesOn(p, e))
            message("Coedge", coedge, L"Edge of coedge and it's partners doesn't match");
        reachedFromEdge = reachedFromEdge || (e && e->GetCoedge() == p);
        p = p->GetPartner();
    }
    // A coedge without an edge also ends here, because nothing can lead back to it.
    if (!reachedFromEdge)
        message("Coedge", coedge, L"Reference from coedge to edge and back doesn't match");
}

void AcisTopologyCheck::CheckEdge(const Edge* edge)
{
    if (!edge)
        return;
    // An edge that no coedge uses is accepted; one that names a coedge must be named by it in
    // turn.
    if (edge->GetCoedge() && !liesOn(edge->GetCoedge(), edge))
        message("Edge", edge, L"Reference from edge to coedge and back doesn't match");
    if (!CheckEdgesVertex(edge->GetStart(), edge) || !CheckEdgesVertex(edge->GetEnd(), edge))
        message("Edge", edge, L"Bad_vertex_edge_connection", true);
}

void AcisTopologyCheck::CheckVertex(const Vertex* vertex)
{
    if (!vertex)
        return;
    const long count = vertex->CountEdges();
    for (long i = 0; i < count; ++i) {
        const Edge* edge = vertex->get_half_edge(i);
        // Each edge listed by the vertex must start or end there. A null entry is a fault too and
        // appears in the text as -1.
        if (!edge || (edge->GetStart() != vertex && edge->GetEnd() != vertex))
            message("Vertex", vertex, KaString::format(L"Vertex doesn't belong to edge %ld", number(edge)));
    }
}

void AcisTopologyCheck::CheckWire(const Wire* wire)
{
    if (!wire)
        return;
    std::vector<const Coedge*> coedges;
    // Follows next links alone, so a branch reached just through previous links is not seen here;
    // its coedges are tested from their own side by linkedFrom.
    GetCoedges(wire, coedges);
    for (const Coedge* c : coedges)
        if (c->GetOwner() != wire)
            fault(kUnexpectedOwner, "Wire", wire);
}

void AcisTopologyCheck::CheckAttributes(const ENTITY* entity)
{
    const Attrib* first = entity->GetAttrib();
    Seen attributes;
    for (const Attrib* a = first; a;) {
        // The subject of these reports is the attribute, not the entity that carries it.
        if (a->owner() != entity)
            fault(kUnexpectedOwner, "Attrib", a);
        if (!attributes.firstTime(a))
            fault(kNotSimple, "Attrib", a);
        const Attrib* next = a->next();
        if (next && next->previous() != a)
            message("Attrib", a,
                    KaString::format(L"Inconsistent prev/next pointers on attributes %ld, %ld", number(a),
                                     number(next)));
        // Reached after the previous link was compared, so a ring is reported as a loop only if
        // its first attribute points back to the last; otherwise the inconsistent pointers are
        // reported.
        if (next == first)
            fault(kFormsLoop, "Attrib", first);
        a = next;
    }
}

// A chain is walked once; later questions about it are answered from the set of its members.
template <class T, class Next>
bool AcisTopologyCheck::chainHolds(const T* first, const ENTITY* wanted, int walk, Next next)
{
    // Tells whether wanted is reached from first by the given step function. An empty chain holds
    // nothing.
    if (!first)
        return false;
    // A short chain is walked again; a long one once, into a set.
    constexpr std::size_t kShortChain = 16;
    std::size_t steps = 0;
    // Answers directly within the first 16 elements. A chain that closes on its first element has
    // been seen whole, so the answer is no without going round again.
    for (const T* x = first; x && steps < kShortChain; x = next(x), ++steps) {
        if (x == wanted)
            return true;
        if (next(x) == first)
            return false;
    }
    // Fewer than 16 steps means that the chain ended in null before wanted was met. Otherwise the
    // set decides: in a chain of 40 the 10th element is found above and the 30th below.
    if (steps < kShortChain)
        return false;
    // The walk is part of the key because one first face can start both a GetNext chain and a
    // NextFace walk, whose members may differ.
    auto [found, added] = chains_.try_emplace({first, walk});
    if (added) {
        std::size_t steps = limit();
        // The condition does the work: it inserts each element and stops at null, at a repeat or
        // after as many steps as the file has entries. A ring that misses the first element
        // therefore ends too.
        for (const T* x = first; x && steps-- > 0 && found->second.insert(x).second; x = next(x)) {
        }
    }
    return found->second.count(wanted) != 0;
}

// A wire is no loop: where three edges meet, its coedges are linked by their next and previous
// coedges without forming one ring. The coedges reached both ways from the wire's coedge, through
// coedges of the wire alone, are its own: a link into another wire leads to none of them.
bool AcisTopologyCheck::linkedFrom(const Wire* wire, const Coedge* wanted)
{
    const Coedge* first = wire->GetCoedge();
    if (!first)
        return false;
    auto [found, added] = chains_.try_emplace({wire, kLinked});
    std::unordered_set<const void*>& members = found->second;
    if (added) {
        std::vector<const Coedge*> pending{first};
        members.insert(first);
        const std::size_t bound = limit();
        // The members double as the visited marks: a coedge is queued when its insertion succeeds,
        // so rings and branches are expanded once. The order in which pending is emptied does not
        // affect the result.
        while (!pending.empty() && members.size() < bound) {
            const Coedge* c = pending.back();
            pending.pop_back();
            for (const Coedge* next : {c->GetNext(), c->GetPrevious()}) {
                if (next && next->GetOwner() == wire && members.insert(next).second)
                    pending.push_back(next);
            }
        }
    }
    return members.count(wanted) != 0;
}

// Covers what the owner's walk cannot see. If a lump names body B but B's chain holds two other
// lumps, CheckBody finds nothing wrong with B, while this test reports an invalid child of B. A
// null owner is accepted, and a subshell matches no branch.
void AcisTopologyCheck::CheckChildEntity(const ENTITY* e)
{
    const auto nextLump = [](const Lump* x) { return x->GetNext(); };
    const auto nextShell = [](const Shell* x) { return x->GetNext(); };
    const auto nextLoop = [](const Loop* x) { return x->GetNext(); };
    const auto nextFace = [](const Face* x) { return x->GetNext(); };
    const auto fullFace = [](const Face* x) { return x->NextFace(); };
    const auto nextWire = [](const Wire* x) { return x->GetNext(); };
    const auto fullWire = [](const Wire* x) { return x->NextWire(); };
    const auto nextCoedge = [](const Coedge* x) { return x->GetNext(); };
    if (auto* lump = entity_cast<const Lump>(e)) {
        if (const Body* b = lump->GetBody(); b && !chainHolds(b->GetLump(), e, kChain, nextLump))
            RiseChildConnErr(L"Body", number(b));
    } else if (auto* shell = entity_cast<const Shell>(e)) {
        if (const Lump* l = shell->GetLump(); l && !chainHolds(l->GetShell(), e, kChain, nextShell))
            RiseChildConnErr(L"Lump", number(l));
    } else if (auto* loop = entity_cast<const Loop>(e)) {
        if (const Face* f = loop->GetFace(); f && !chainHolds(f->GetLoop(), e, kChain, nextLoop))
            RiseChildConnErr(L"Face", number(f));
    } else if (auto* face = entity_cast<const Face>(e)) {
        const Shell* s = face->GetShell();
        // The shell's own chain of faces is tried first. A face missing from it may still hang
        // from the subshell it names, which is then searched with the full walk; without a
        // subshell the shell is reported.
        if (!s || chainHolds(s->GetFace(), e, kChain, nextFace))
            return;
        if (const SubShell* sub = face->GetSubshell()) {
            if (!chainHolds(sub->GetFace(), e, kFullWalk, fullFace))
                RiseChildConnErr(L"SubShell", number(sub));
        } else {
            RiseChildConnErr(L"Shell", number(s));
        }
    } else if (auto* wire = entity_cast<const Wire>(e)) {
        // A wire belongs to a body or a shell, and only the shell has subshells to fall back on.
        // An owner of another kind is not tested.
        const ENTITY* owner = wire->GetEntity();
        if (auto* b = entity_cast<const Body>(owner)) {
            if (!chainHolds(b->GetWire(), e, kChain, nextWire))
                RiseChildConnErr(L"Body", number(b));
        } else if (auto* s = entity_cast<const Shell>(owner)) {
            if (chainHolds(s->GetWire(), e, kChain, nextWire))
                return;
            if (const SubShell* sub = wire->GetSubshell()) {
                if (!chainHolds(sub->GetWire(), e, kFullWalk, fullWire))
                    RiseChildConnErr(L"SubShell", number(sub));
            } else {
                RiseChildConnErr(L"Shell", number(s));
            }
        }
    } else if (auto* coedge = entity_cast<const Coedge>(e)) {
        const ENTITY* owner = coedge->GetOwner();
        const wchar_t* kind = L"Loop";
        bool reached = false;
        if (auto* l = entity_cast<const Loop>(owner)) {
            // The coedges of a loop form a ring, which chainHolds recognizes by its return to the
            // first. A wire may branch, so it needs the search in both directions.
            reached = chainHolds(l->GetCoedge(), e, kChain, nextCoedge);
        } else if (auto* w = entity_cast<const Wire>(owner)) {
            reached = linkedFrom(w, coedge);
            kind = L"Wire";
        } else {
            return;
        }
        if (!reached)
            RiseChildConnErr(kind, number(owner));
    }
}

// Tells whether the coedge next to c at v lies on e. Where c starts at v that neighbour is the
// previous coedge, and where it ends there it is the next one.
bool AcisTopologyCheck::CheckPartner(const Vertex* v, const Edge* e, const Coedge* c) const
{
    return (startVertex(c) == v && liesOn(c->GetPrevious(), e)) ||
           (endVertex(c) == v && liesOn(c->GetNext(), e));
}

// Tells whether e can be reached from the edges that v lists, moving through coedges around v. A
// null vertex, or one that lists no edges, counts as connected.
bool AcisTopologyCheck::CheckEdgesVertex(const Vertex* v, const Edge* e) const
{
    const long count = v ? v->CountEdges() : 0;
    if (count == 0)
        return true;
    std::vector<const Coedge*> list;
    const auto add = [&](const Coedge* c) {
        if (std::find(list.begin(), list.end(), c) == list.end())
            list.push_back(c);
    };
    for (long i = 0; i < count; ++i) {
        const Edge* h = v->get_half_edge(i);
        if (h == e)
            return true;
        const Coedge* c = h ? h->GetCoedge() : nullptr;
        // A shortcut for the usual case: if c ends at v and its next coedge lies on e, the answer
        // is found without the wider search.
        if (c && (CheckPartner(v, e, c) || (c->GetPartner() && CheckPartner(v, e, c->GetPartner()))))
            return true;
        list.push_back(c);
        // The list grows while it is read, hence the index instead of iterators. Partners cross to
        // the other coedges of the same edge, and previous or next turns to the neighbouring edge
        // at v. The search ends because add refuses coedges already listed; nulls may enter and
        // are skipped.
        for (std::size_t k = 0; k < list.size(); ++k) {
            const Coedge* x = list[k];
            if (!x)
                continue;
            if (liesOn(x, e))
                return true;
            add(x->GetPartner());
            if (startVertex(x) == v)
                add(x->GetPrevious());
            if (endVertex(x) == v)
                add(x->GetNext());
        }
    }
    return false;
}

// Appends a wire's coedges in next order and stops at null, at the first coedge or at one already
// listed. Entries present beforehand would also stop it, so the caller passes an empty vector. An
// owner that is not a wire adds nothing.
void AcisTopologyCheck::GetCoedges(const ENTITY* owner, std::vector<const Coedge*>& coedges) const
{
    auto* wire = entity_cast<const Wire>(owner);
    const Coedge* first = wire ? wire->GetCoedge() : nullptr;
    for (const Coedge* c = first; c;) {
        if (std::find(coedges.begin(), coedges.end(), c) != coedges.end())
            break;
        coedges.push_back(c);
        c = c->GetNext();
        if (c == first)
            break;
    }
}

} // namespace ACIS
