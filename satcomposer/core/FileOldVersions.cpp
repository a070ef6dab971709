// Below version 107 a wire cannot lie in a shell: a body whose only content is a wire shell is written
// as a body that holds the wire directly. The model is put back after the write.

#include "satcomposer/core/Attrib.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/Topology.h"

#include <algorithm>

namespace ACIS {

namespace {

void eraseFrom(std::vector<ENTITY*>& list, const ENTITY* entity)
{
    const auto found = std::find(list.begin(), list.end(), entity);
    if (found != list.end())
        list.erase(found);
}

bool inList(const std::vector<ENTITY*>& list, const ENTITY* entity)
{
    return std::find(list.begin(), list.end(), entity) != list.end();
}

// The body holds one lump of one shell that has a wire, no face and no subshell, and no wire of its own.
const Shell* onlyWireShell(const Body& body)
{
    const Lump* lump = body.GetLump();
    if (!lump || lump->GetNext() || body.GetWire())
        return nullptr;
    const Shell* shell = lump->GetShell();
    if (!shell || shell->GetNext() || shell->GetFace() || shell->GetSubShell() || !shell->GetWire())
        return nullptr;
    return shell;
}

} // namespace

void File::RemoveLinkedAttributesFrom(std::vector<ENTITY*>& list, const ENTITY* owner)
{
    std::size_t steps = list.size();
    for (const Attrib* a = owner->GetAttrib(); a && steps-- > 0; a = a->next())
        eraseFrom(list, a);
}

void File::RemoveEmptyShells(std::vector<ENTITY*>& list, std::vector<ChangedEntity>& changes) const
{
    for (ENTITY* entity : entities_) {
        auto* body = entity_cast<Body>(entity);
        const Shell* shell = body ? onlyWireShell(*body) : nullptr;
        if (!shell)
            continue;
        Lump* lump = body->GetLump();
        Wire* wire = shell->GetWire();
        changes.push_back({body->index(), {lump, body->GetWire()}});
        changes.push_back({wire->index(), {wire->GetEntity()}});
        if (inList(list, lump)) {
            RemoveLinkedAttributesFrom(list, lump);
            eraseFrom(list, lump);
        }
        if (inList(list, shell)) {
            RemoveLinkedAttributesFrom(list, shell);
            eraseFrom(list, shell);
        }
        body->SetLump(nullptr);
        wire->SetEntity(body);
        body->SetWire(wire);
    }
}

void File::RestoreLinks(std::vector<ChangedEntity>& changes) const
{
    for (const ChangedEntity& change : changes) {
        ENTITY* entity = GetEntityByIndex(change.index);
        if (auto* body = entity_cast<Body>(entity)) {
            body->SetLump(entity_cast<Lump>(change.links.at(0)));
            body->SetWire(change.links.at(1));
        } else if (auto* wire = entity_cast<Wire>(entity)) {
            wire->SetEntity(change.links.at(0));
        }
    }
    changes.clear();
}

} // namespace ACIS
