#include "satcomposer/core/File.h"
#include "satcomposer/core/Topology.h"

namespace ACIS {

AUXStreamIn& Edge::Import(AUXStreamIn& in)
{
    ColoredEntity::Import(in);
    InArchive archive(in);
    layout(archive, *this);
    parametersKnown_ = in.version() >= kParametersFrom;
    return in;
}

AUXStreamOut& Edge::Export(AUXStreamOut& out) const
{
    // Parameters of an older model are found from the curve.
    if (out.version() >= kParametersFrom)
        _calculateParameters();
    ColoredEntity::Export(out);
    OutArchive archive(out);
    layout(archive, *this);
    return out;
}

void Edge::ResolvePointers(bool explode)
{
    ColoredEntity::ResolvePointers(explode);
    ResolveArchive archive(GetFile(), explode);
    layout(archive, *this);
}

} // namespace ACIS

namespace ACIS {

namespace {

// The coedge of the ring whose partner is null or the first coedge.
Coedge* lastOfRing(Coedge* first, std::size_t limit)
{
    Coedge* last = first;
    while (limit-- > 0) {
        Coedge* next = last->GetPartner();
        if (!next || next == first)
            return last;
        last = next;
    }
    throwError(eInvalidData);
}

} // namespace

void Edge::setNextOnEdge(Coedge* coedge)
{
    coedge_.set(coedge);
}

std::int64_t Edge::numCoedges() const
{
    const Coedge* first = GetCoedge();
    std::int64_t count = 0;
    std::size_t steps = GetFile()->size();
    for (const Coedge* c = first; c && steps-- > 0; c = c->GetPartner()) {
        ++count;
        if (c->GetPartner() == first)
            break;
    }
    return count;
}

// The ring is closed after the new first coedge, so that counting it ends.
void Edge::InsertCoedge(Coedge* coedge)
{
    Coedge* first = GetCoedge();
    setNextOnEdge(coedge);
    if (!first) {
        coedge->SetPartner(nullptr);
        return;
    }
    lastOfRing(first, GetFile()->size())->SetPartner(coedge);
    coedge->SetPartner(first);
}

void Edge::AddCoedgeOnEdge(Coedge* coedge)
{
    Coedge* first = GetCoedge();
    if (!first) {
        setNextOnEdge(coedge);
        return;
    }
    lastOfRing(first, GetFile()->size())->SetPartner(coedge);
    coedge->SetPartner(first);
}

// The link that names the coedge names its partner instead; a coedge left alone has no partner.
void Edge::RemoveCoedge(Coedge* coedge)
{
    Coedge* next = coedge->GetPartner() == coedge ? nullptr : coedge->GetPartner();
    if (GetCoedge() == coedge)
        setNextOnEdge(next);
    Coedge* first = GetCoedge();
    std::size_t steps = GetFile()->size();
    for (Coedge* c = first; c && steps-- > 0; c = c->GetPartner()) {
        if (c->GetPartner() == coedge) {
            c->SetPartner(next == c ? nullptr : next);
            break;
        }
        if (c->GetPartner() == first)
            break;
    }
    coedge->SetPartner(nullptr);
}

} // namespace ACIS
