// The colour members of faces and edges.

#include "satcomposer/attributes/AttribChain.h"
#include "satcomposer/attributes/AttribRemoval.h"
#include "satcomposer/attributes/ColourAttribs.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/Topology.h"

namespace ACIS {

namespace {

// The kind of a colour attribute; 0 for any other attribute.
unsigned colourKind(const Attrib* attribute)
{
    if (dynamic_cast<const Adesk_attached_color*>(attribute))
        return kIndexColor;
    if (dynamic_cast<const Adesk_attached_truecolor*>(attribute))
        return kTrueColor;
    if (dynamic_cast<const AttribST_attached_rgb_color*>(attribute))
        return kRgbColor;
    return 0;
}

} // namespace

Attrib* findColorAttrib(Attrib* from)
{
    // A null start has no File to ask for its size; zero steps then lead straight to the null
    // result.
    std::size_t steps = from ? from->GetFile()->size() : 0;
    for (Attrib* a = from; a && steps > 0; a = a->next(), --steps)
        if (colourKind(a) != 0)
            return a;
    return nullptr;
}

// `index` is written only on success, so the caller's value survives a false result; the two
// getters below treat their argument the same way.
bool ColoredEntity::GetColorIndex(unsigned short& index) const
{
    const auto* found = colourFree(*this) ? nullptr : firstInChain<const Adesk_attached_color>(GetAttrib());
    if (found)
        index = found->index();
    return found != nullptr;
}

bool ColoredEntity::GetTrueColor(unsigned int& color) const
{
    const auto* found =
        colourFree(*this) ? nullptr : firstInChain<const Adesk_attached_truecolor>(GetAttrib());
    if (found)
        color = found->color();
    return found != nullptr;
}

bool ColoredEntity::GetStTrueColor(KaGeVector3d& rgb) const
{
    const auto* found =
        colourFree(*this) ? nullptr : firstInChain<const AttribST_attached_rgb_color>(GetAttrib());
    if (found)
        rgb = found->GetColor();
    return found != nullptr;
}

bool ColoredEntity::hasColor(ColorType kinds) const
{
    if (colourFree(*this))
        return false;
    std::size_t steps = GetFile()->size();
    // An attribute that is no colour has kind 0, which matches no mask.
    for (Attrib* a = GetAttrib(); a && steps > 0; a = a->next(), --steps)
        if (colourKind(a) & kinds)
            return true;
    return false;
}

// The attribute is destroyed when the caller compacts the table, not here: until then a record outside
// the chain that still names it names live memory, and the compaction clears that reference.
void ColoredEntity::deleteAttr(Attrib* attribute)
{
    removeAttribute(*this, attribute);
}

// Overwrites the first attribute of each requested kind, deletes the surplus ones if `dropOthers`
// is set, then adds the requested kinds that the chain lacked. The result tells whether something
// was deleted, not whether a colour was set; on true the File's table has emptied slots that the
// caller must compact.
bool ColoredEntity::SetColor(unsigned int trueColor, unsigned short index, bool dropOthers, bool keepExisting,
                             ColorType kinds)
{
    if (colourFree(*this))
        return false;
    // Only an index or a true colour counts as existing; an rgb colour alone does not stop the
    // change.
    if (keepExisting && hasColor(static_cast<ColorType>(kIndexColor | kTrueColor)))
        return false;
    // `done` holds the kinds that need no further write, so kinds not requested start in it and
    // count as surplus. With `kinds` as `kTrueColor` and two true colours in the chain, the first
    // is overwritten and enters `done`, and the second is then surplus.
    unsigned done = ~static_cast<unsigned>(kinds) & kAllColors;
    bool deleted = false;
    std::size_t steps = GetFile()->size();
    for (Attrib *a = findColorAttrib(GetAttrib()), *next = nullptr; a && steps > 0; a = next, --steps) {
        // Looked up before `deleteAttr` unlinks `a`, after which its link can no longer be relied
        // on to continue the walk.
        next = findColorAttrib(a->next());
        const unsigned kind = colourKind(a);
        if (done & kind) {
            if (dropOthers) {
                deleteAttr(a);
                deleted = true;
            }
            // Without `dropOthers`, a surplus colour stays in the chain with its old value.
            continue;
        }
        done |= kind;
        // The walk yields only the three colour classes, so what fails both casts is an rgb colour
        // and the static cast holds.
        if (auto* colour = dynamic_cast<Adesk_attached_color*>(a))
            colour->setIndex(index);
        else if (auto* truecolor = dynamic_cast<Adesk_attached_truecolor*>(a))
            truecolor->setColor(trueColor);
        else
            static_cast<AttribST_attached_rgb_color*>(a)->SetColor(static_cast<unsigned long>(trueColor));
    }
    // What is still missing from `done` was requested but not found. `createRecord` registers the
    // new record with the File, which owns it; the chain only links it.
    if (!(done & kIndexColor))
        AddAttrib(createRecord<Adesk_attached_color>(GetFile(), index));
    if (!(done & kTrueColor))
        AddAttrib(createRecord<Adesk_attached_truecolor>(GetFile(), trueColor));
    if (!(done & kRgbColor))
        AddAttrib(createRecord<AttribST_attached_rgb_color>(GetFile(), trueColor));
    return deleted;
}

// Deletes every match it reaches, duplicates included, where `SetColor` keeps the first of a
// requested kind. True again means that the caller has a table to compact.
bool ColoredEntity::ClearColorAttributes(ColorType kinds)
{
    if (colourFree(*this))
        return false;
    bool deleted = false;
    std::size_t steps = GetFile()->size();
    for (Attrib *a = findColorAttrib(GetAttrib()), *next = nullptr; a && steps > 0; a = next, --steps) {
        next = findColorAttrib(a->next());
        if (colourKind(a) & kinds) {
            deleteAttr(a);
            deleted = true;
        }
    }
    return deleted;
}

// An edge's own true colour wins; without one, it takes that of the face reached through its
// coedge and loop.
bool Edge::GetTrueColor(unsigned int& color) const
{
    if (ColoredEntity::GetTrueColor(color))
        return true;
    const Coedge* coedge = GetCoedge();
    // A missing coedge, or an owner that does not cast to a loop, ends the search with false and
    // leaves `color` untouched.
    const auto* loop = coedge ? entity_cast<const Loop>(coedge->GetOwner()) : nullptr;
    const Face* face = loop ? loop->GetFace() : nullptr;
    return face && face->GetTrueColor(color);
}

} // namespace ACIS
