#pragma once

// The common steps of the host's walks over this library's entities.

#include "satcomposer/core/Coedge.h"
#include "satcomposer/core/Edge.h"
#include "satcomposer/core/Vertex.h"

#include <type_traits>
#include <typeinfo>

namespace ACIS {

/// The File's `KaIBrFile`, or null without a File.
KaIBrFile* hostFile(const ENTITY& entity);

/// The tolerant subclass of a record class, or the class itself where there is none.
template <class T>
struct TolerantOf {
    using type = T;
};
template <>
struct TolerantOf<Coedge> {
    using type = Tcoedge;
};
template <>
struct TolerantOf<Edge> {
    using type = Tedge;
};
template <>
struct TolerantOf<Vertex> {
    using type = Tvertex;
};

/// The entity of this library behind a host interface; null for null or a foreign object. Nearly every
/// element is of the class itself or of its tolerant subclass, which its type tells at once; any other
/// class takes the full cast. The type descriptions are compared by address: the classes are this
/// library's own, so each has one, and a miss only falls back to the full cast.
template <class T, class I>
const T* libraryEntity(const I* element)
{
    if (!element)
        return nullptr;
    using Tolerant = typename TolerantOf<std::remove_const_t<T>>::type;
    const std::type_info* type = &typeid(*element);
    if (type == &typeid(T))
        return static_cast<const T*>(element);
    if constexpr (!std::is_same_v<Tolerant, std::remove_const_t<T>>)
        if (type == &typeid(Tolerant))
            return static_cast<const Tolerant*>(element);
    return dynamic_cast<const T*>(element);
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
