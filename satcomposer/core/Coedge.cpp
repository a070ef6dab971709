/*
 * Links coedges into loops, and reads and writes the optional curve of a coedge with a parameter
 * range. A new coedge is a ring of one, which the other methods extend, open or turn round. Those
 * that change the edge or the next reference report it through `noteTopologyChange`. A curve is
 * held either as a built definition or as kept tokens, and writing uses whichever is present.
 */
#include "satcomposer/core/CurveDef.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/SubtypesAhead.h"
#include "satcomposer/core/Topology.h"

namespace ACIS {

Coedge::Coedge(Edge* edge, Orientation sense) : ENTITYPatTemplate(edge->GetFile())
{
    kind_ = RecordKind::kCoedge;
    edge_.set(edge);
    reversed_.set(sense == kReversed);
    edge->AddCoedgeOnEdge(this);
    next_.set(this);
    previous_.set(this);
}

void Coedge::SetEdge(Edge* edge)
{
    edge_.set(edge);
    noteTopologyChange(*this);
}

Loop* Coedge::SetLoop(Loop* loop)
{
    Loop* previous = GetLoop();
    if (previous != loop)
        owner_.set(loop);
    return previous;
}

void Coedge::AddNextInLoop(Coedge* coedge)
{
    // In a ring of one, `next` is this coedge itself, so inserting B into A leaves each as the
    // other's next and previous.
    Coedge* next = GetNext();
    coedge->next_.set(next);
    coedge->previous_.set(this);
    if (next)
        next->previous_.set(coedge);
    next_.set(coedge);
    // The reference is copied as it stands, so a wire is handed on as owner just as a loop is.
    coedge->owner_ = owner_;
    noteTopologyChange(*this);
}

void Coedge::BreakLoop()
{
    // This coedge becomes the start of an open chain that ends at its former predecessor. In a
    // ring of one both ends are this coedge.
    if (Coedge* previous = GetPrevious())
        previous->next_.set(nullptr);
    previous_.set(nullptr);
    noteTopologyChange(*this);
}

void Coedge::SwapNextPrevEdges()
{
    // Neighbours are not touched, so turning a whole loop round takes a call on each of its
    // coedges.
    std::swap(next_, previous_);
    noteTopologyChange(*this);
}

Coedge* Coedge::Copy(CopyState state) const
{
    Edge* edge = GetEdge();
    if (!edge)
        throwError(eNotEnoughMemory);
    // The two conditions cancel out: a reversed coedge copied with state 1 comes out forward. The
    // copy takes only edge and sense, and is a plain `Coedge` even when made from a `Tcoedge`.
    const bool reversed = reversed_.value() != (state != 0);
    return new Coedge(edge, reversed ? kReversed : kForward);
}

Vertex* Coedge::GetStartVertex() const
{
    const Edge* edge = GetEdge();
    if (!edge)
        throwError(eInvalidData);
    // On an edge from P to Q, a reversed coedge starts at Q.
    return GetSense() ? edge->GetStart() : edge->GetEnd();
}

Vertex* Coedge::GetEndVertex() const
{
    const Edge* edge = GetEdge();
    if (!edge)
        throwError(eInvalidData);
    return GetSense() ? edge->GetEnd() : edge->GetStart();
}

namespace {

// The name a definition is written under when the coedge has none.
constexpr const char* kNullCurve = "null_curve";

} // namespace

Tcoedge::Tcoedge(File* file) : Coedge(file)
{
    // The base constructor has already set the kind of a plain coedge, so it is replaced here.
    kind_ = RecordKind::kTcoedge;
}

Tcoedge::Tcoedge(Edge* edge, Orientation sense, double first, double second) : Coedge(edge, sense)
{
    kind_ = RecordKind::kTcoedge;
    first_ = first;
    second_ = second;
}

// Defined here because destroying the `unique_ptr` needs the complete `CurveDef`, which the header
// only declares.
Tcoedge::~Tcoedge() = default;

void Tcoedge::ChangeOwner(File* file)
{
    Coedge::ChangeOwner(file);
    if (definition_)
        definition_->ChangeOwner(file);
}

bool Tcoedge::keptTokensReadBackAsText(std::int64_t version) const
{
    // Older versions write neither the curve nor what follows it.
    const bool written = version >= kDefinitionFrom;
    return Coedge::keptTokensReadBackAsText(version) &&
           (!written || (kept_.readsBackAsText(version) && rest_.readsBackAsText(version)));
}

void Tcoedge::Clear()
{
    first_ = second_ = 0;
    definitionFlag_ = 0;
    // A leftover definition would win over newly kept tokens when the record is written, so both
    // are emptied.
    definition_.reset();
    kept_.tokens.clear();
    rest_.tokens.clear();
    further_ = AUXPointer();
}

void Tcoedge::definitionIO(AUXStreamIn& in)
{
    // One read fills either `definition_` or `kept_`, not both.
    if (!unbuiltSubtypeAhead(*GetFile(), in)) {
        definition_ = CurveDef::ReadInline(GetFile(), in);
        return;
    }
    in >> kept_;
    numberKeptSubtypes(kept_);
}

void Tcoedge::definitionIO(AUXStreamOut& out) const
{
    if (definition_) {
        CurveDef::WriteInline(*definition_, out);
    } else if (!kept_.tokens.empty()) {
        out << kept_;
        numberKeptSubtypes(kept_);
    } else {
        // The name stands in for the curve, so a reader still finds a definition at this place.
        out << AUXEntityName{kNullCurve};
    }
}

void Tcoedge::holdNullWithoutDefinition()
{
    // Text with a zero flag brings no definition, and the coedge then holds a null curve object.
    // Versions below 21800 leave `layout` earlier, so there the pointer stays null.
    if (!definition_ && kept_.tokens.empty())
        definition_ = CurveDef::CreateByName(GetFile(), kNullCurve);
}

void Tcoedge::numberKeptSubtypes(const AUXUnknownDataString& kept) const
{
    UnknownPart::numberSubtypes(*GetFile(), kept);
}

} // namespace ACIS
