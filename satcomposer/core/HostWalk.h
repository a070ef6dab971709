#pragma once

// The common steps of the host's walks over this library's entities.

#include "satcomposer/core/Entity.h"

namespace ACIS {

/// The File's `KaIBrFile`, or null without a File.
KaIBrFile* hostFile(const ENTITY& entity);

/// The entity of this library behind a host interface; null for null or a foreign object.
template <class T, class I>
const T* libraryEntity(const I* face)
{
    return dynamic_cast<const T*>(face);
}

/// One step along a chain of siblings that `next` links, starting at `first`: the first child without
/// a start, else the sibling after `current` (or `start`), wrapping after the last. A foreign element
/// ends the walk at `start`.
template <class T, class I, class Next>
I* chainStep(T* first, const I* start, I*& current, Next next)
{
    if (!start)
        return current = first;
    const T* at = libraryEntity<T>(current ? current : start);
    if (!at)
        return current = const_cast<I*>(start);
    T* following = next(*at);
    return current = following ? following : first;
}

} // namespace ACIS
