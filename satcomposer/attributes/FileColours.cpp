// The colour and material members of the File: the whole model, or one face or edge.

#include "satcomposer/attributes/AttribRemoval.h"
#include "satcomposer/attributes/ColourAttribs.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/Topology.h"

#include <algorithm>

namespace ACIS {

namespace {

// Calls `change` on every face or coloured entity of the table by position. Attributes made on the way
// join the end of the table and are passed over; slots emptied on the way are skipped. True when a
// call deleted an attribute.
template <class T, class Change>
bool forEach(const std::vector<ENTITY*>& table, Change change)
{
    bool deleted = false;
    for (std::size_t i = 0; i < table.size(); ++i)
        if (T* entity = entity_cast<T>(table[i]))
            deleted = change(*entity) || deleted;
    return deleted;
}

// The records that the clearing members keep: false for the kind they remove, true for anything
// else, an empty slot included.
struct ColorAttrSearchPred {
    bool operator()(const ENTITY* e) const
    {
        return !dynamic_cast<const Adesk_attached_color*>(e) &&
               !dynamic_cast<const Adesk_attached_truecolor*>(e) &&
               !dynamic_cast<const AttribST_attached_rgb_color*>(e);
    }
};

struct MaterialAttrSearchPred {
    bool operator()(const ENTITY* e) const { return !dynamic_cast<const Adesk_material*>(e); }
};

struct MaterialMapperAttrSearchPred {
    bool operator()(const ENTITY* e) const { return !dynamic_cast<const Adesk_MaterialMapper*>(e); }
};

} // namespace

// The end of every edit: a table with empty slots is compacted and renumbered, and the attributes the
// edit removed are destroyed, every reference to them cleared in one pass over the table. Without a deletion
// the records kept their positions and numbers, and the new attributes were numbered as they joined the end,
// so the pass that would number them again is spared: on a large model it reads every record's memory. The
// faces, edges and vertices may have changed since the caches were last built, so an edit that recaches
// builds them again all the same.
void File::finishColourEdit(bool deleted, bool recache)
{
    if (deleted) {
        compactTable();
        RestoreIndexing(recache, 0);
        return;
    }
    forgetRetired();
    if (recache) {
        topologyChanged();
        CachedEdgesFacesIndex();
    }
}

// An edit that fails part way has already emptied the slots of what it removed. Those are compacted and
// the records renumbered all the same, so that the table stays dense for whatever walks it next.
template <class Edit>
void File::colourEdit(bool recache, Edit edit)
{
    bool deleted = false;
    try {
        // What the edit removes stays alive until it ends (`retireEntity`), so that no record made
        // meanwhile takes its place before the references to it are cleared.
        deleted = edit();
    } catch (...) {
        finishColourEdit(true, recache);
        throw;
    }
    finishColourEdit(deleted, recache);
}

void File::emptySlot(const ENTITY* entity)
{
    if (!entity)
        return;
    const std::int64_t index = entity->index();
    if (index >= 0 && static_cast<std::size_t>(index) < entities_.size() && entities_[index] == entity) {
        entities_[static_cast<std::size_t>(index)] = nullptr;
        return;
    }
    // A record number that is not its position yet; the slot must not outlive the entity.
    const auto found = std::find(entities_.begin(), entities_.end(), entity);
    if (found != entities_.end())
        *found = nullptr;
}

void File::compactTable()
{
    entities_.erase(std::remove(entities_.begin(), entities_.end(), nullptr), entities_.end());
    forgetRetired();
}

bool File::hasMaterials() const
{
    return std::any_of(entities_.begin(), entities_.end(),
                       [](const ENTITY* e) { return dynamic_cast<const Adesk_material*>(e) != nullptr; });
}

void File::SetColor(unsigned long color, unsigned short index, ColorType type, bool flag)
{
    const auto trueColor = static_cast<unsigned int>(color);
    colourEdit(true, [&] {
        return forEach<ColoredEntity>(
            entities_, [&](ColoredEntity& e) { return e.SetColor(trueColor, index, true, flag, type); });
    });
}

void File::SetSubentColor(ENTITY* e, unsigned long color, unsigned short index, ColorType type, bool flag)
{
    if (!e)
        return;
    const auto trueColor = static_cast<unsigned int>(color);
    colourEdit(false, [&] {
        bool deleted = false;
        if (auto* coloured = entity_cast<ColoredEntity>(e))
            deleted = coloured->SetColor(trueColor, index, false, flag, type);
        const Face* face = entity_cast<Face>(e);
        const Loop* loop = face ? face->GetLoop() : nullptr;
        Coedge* first = loop ? loop->GetStart() : nullptr;
        std::size_t steps = size();
        for (Coedge* c = first; c && steps > 0; --steps) {
            if (Edge* edge = c->GetEdge())
                deleted = edge->SetColor(trueColor, index, false, flag, type) || deleted;
            c = c->GetNext();
            if (c == first)
                break;
        }
        return deleted;
    });
}

void File::SetMaterial(unsigned long& material, bool keepExisting)
{
    colourEdit(true, [&] {
        return forEach<Face>(entities_, [&](Face& face) {
            unsigned long existing = 0;
            return !(keepExisting && face.getMaterial(existing)) && face.setMaterial(material);
        });
    });
}

void File::SetMaterialMapper(KaGeMatrix3d& matrix, unsigned char& projection, unsigned char& tiling,
                             unsigned char& autoTransform, bool keepExisting)
{
    colourEdit(true, [&] {
        return forEach<Face>(entities_, [&](Face& face) {
            KaGeMatrix3d m;
            unsigned char p = 0, t = 0, a = 0;
            return !(keepExisting && face.getMaterialMapper(m, p, t, a)) &&
                   face.setMaterialMapper(matrix, projection, tiling, autoTransform);
        });
    });
}

bool File::SetSubentMaterial(int type, long id, unsigned long& material)
{
    Face* face = type == kFaceSubentity ? entity_cast<Face>(GetEntBySubId(type, id)) : nullptr;
    if (!face)
        return false;
    colourEdit(true, [&] { return face->setMaterial(material); });
    return true;
}

bool File::SetSubentMaterialMapper(int type, long id, KaGeMatrix3d& matrix, unsigned char& projection,
                                   unsigned char& tiling, unsigned char& autoTransform)
{
    Face* face = type == kFaceSubentity ? entity_cast<Face>(GetEntBySubId(type, id)) : nullptr;
    if (!face)
        return false;
    colourEdit(true, [&] { return face->setMaterialMapper(matrix, projection, tiling, autoTransform); });
    return true;
}

// Moves the attributes that `keep` refuses to the end of the table, keeping the order of both parts,
// and removes those of them that have an owner from its chain and from the table. Attributes without
// an owner stay, at the end.
template <class Keep>
void File::clearAttributes(Keep keep)
{
    const auto tail = std::stable_partition(entities_.begin(), entities_.end(), keep);
    if (tail == entities_.end())
        return;
    const auto first = static_cast<std::size_t>(tail - entities_.begin());
    RestoreIndexing(false, 0);
    colourEdit(true, [&] {
        for (std::size_t i = first; i < entities_.size(); ++i) {
            auto* attribute = entity_cast<Attrib>(entities_[i]);
            if (ENTITY* owner = attribute ? attribute->owner() : nullptr)
                removeAttribute(*owner, attribute);
        }
        return true;
    });
}

void File::ClearColorAttributes()
{
    clearAttributes(ColorAttrSearchPred{});
}

void File::ClearMaterialAttributes()
{
    clearAttributes(MaterialAttrSearchPred{});
}

void File::ClearMaterialMapperAttributes()
{
    clearAttributes(MaterialMapperAttrSearchPred{});
}

} // namespace ACIS
