#pragma once

// Reading an entity's attribute chain for its colours and materials.

#include "satcomposer/core/Attrib.h"
#include "satcomposer/core/File.h"

namespace ACIS {

/// Whether the entity's File is one without colours and materials, where their operations answer false
/// and change nothing.
inline bool colourFree(const ENTITY& entity)
{
    return entity.GetFile()->contextType() == File::kContextNoColors;
}

/// The first attribute of class `T` in the entity's chain, or null. A chain that loops is cut after as
/// many steps as the model has records.
template <class T>
T* firstAttribOf(const ENTITY& entity)
{
    std::size_t steps = entity.GetFile()->size();
    for (Attrib* a = entity.GetAttrib(); a && steps > 0; a = a->next(), --steps)
        if (T* found = dynamic_cast<T*>(a))
            return found;
    return nullptr;
}

} // namespace ACIS
