// The material members of faces.

#include "satcomposer/attributes/AttribChain.h"
#include "satcomposer/attributes/ColourAttribs.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/Topology.h"

namespace ACIS {

namespace {

// Deletes every attribute of class `T` in the chain, wherever it stands, so that the one appended after
// is the one the getters find.
template <class T>
bool deleteAll(ColoredEntity& entity)
{
    bool deleted = false;
    // The walk takes at most as many steps as the file has records, so a chain that loops back on
    // itself still ends.
    std::size_t steps = entity.GetFile()->size();
    for (Attrib *a = entity.GetAttrib(), *next = nullptr; a && steps > 0; a = next, --steps) {
        // Read before the deletion, which takes `a` out of the chain that the walk follows.
        next = a->next();
        if (dynamic_cast<T*>(a)) {
            entity.deleteAttr(a);
            deleted = true;
        }
    }
    return deleted;
}

} // namespace

bool Face::getMaterial(unsigned long& id) const
{
    // A face for which `colourFree` holds reports no material even when its chain has one; `id` is
    // then left as it was.
    const auto* found = colourFree(*this) ? nullptr : firstInChain<const Adesk_material>(GetAttrib());
    if (found)
        id = found->id();
    return found != nullptr;
}

bool Face::getMaterialMapper(KaGeMatrix3d& m, unsigned char& projection, unsigned char& tiling,
                             unsigned char& autoTransform) const
{
    const auto* found = colourFree(*this) ? nullptr : firstInChain<const Adesk_MaterialMapper>(GetAttrib());
    // The outputs are written only once a mapper is found, so a false answer leaves all four as
    // the caller set them.
    if (!found)
        return false;
    m = found->transform();
    projection = static_cast<unsigned char>(found->projection());
    tiling = static_cast<unsigned char>(found->tiling());
    autoTransform = static_cast<unsigned char>(found->autoTransform());
    return true;
}

bool Face::setMaterial(unsigned long& id)
{
    if (colourFree(*this))
        return false;
    deleteAll<Adesk_material>(*this);
    AddAttrib(new Adesk_material(GetFile(), id));
    // True also when there was no old material to delete. `File::SetMaterial` hands it on as its
    // sign of a deletion, so the table is then compacted and renumbered as well.
    return true;
}

bool Face::setMaterialMapper(KaGeMatrix3d& m, unsigned char& projection, unsigned char& tiling,
                             unsigned char& autoTransform)
{
    if (colourFree(*this))
        return false;
    deleteAll<Adesk_MaterialMapper>(*this);
    AddAttrib(new Adesk_MaterialMapper(GetFile(), Adesk_MaterialMapper::Projection(projection),
                                       Adesk_MaterialMapper::Tiling(tiling),
                                       Adesk_MaterialMapper::AutoTransform(autoTransform), m));
    return true;
}

} // namespace ACIS
