#pragma once

#include "satcomposer/core/Attrib.h"
#include "satcomposer/core/File.h"

namespace ACIS {

/// The first attribute of class `T` in the chain from `from` on; null when there is none. Every
/// attribute class shares the kind of `Attrib`, so a dynamic cast tells them apart. A chain that loops
/// is cut after as many steps as the model has records.
template <class T, class A>
T* firstInChain(A* from)
{
    std::size_t steps = from ? from->GetFile()->size() : 0;
    for (A* a = from; a && steps > 0; a = a->next(), --steps)
        if (T* found = dynamic_cast<T*>(a))
            return found;
    return nullptr;
}

/// True when the entity's model is set to carry no colours or materials.
inline bool colourFree(const ENTITY& entity)
{
    return entity.GetFile()->contextType() == File::kContextNoColors;
}

} // namespace ACIS
