#pragma once

#include "host/drawing/KaDbObjectId.h"
#include "hv/schema/KaHvDigest.h"

#include <mutex>

class KaDbObject;

/// What a resolver in an object id knows of the object it stands for: the digest of its stored stream,
/// the schemes list in force at checkout and the one the stream was stored under. The base of the
/// resolvers of outside storages and of repository files.
class KaHvLazyObject : public KaRxObject {
public:
    KaDbObjectId objectId;
    KaHvDigest objectDigest;
    KaHvDigest currentSchemes;
    KaHvDigest storedSchemes;

protected:
    template <class Resolver>
    static KaSmartPtr<Resolver> make(const KaDbObjectId& id, const KaHvDigest& digest,
                                     const KaHvDigest& current, const KaHvDigest& stored)
    {
        auto resolver = kaCreate<Resolver>();
        resolver->objectId = id;
        resolver->objectDigest = digest;
        resolver->currentSchemes = current;
        resolver->storedSchemes = stored;
        return resolver;
    }

    /// Whether a query for `protocol` asks for the object itself, which the resolver loads to answer.
    static bool asksForObject(const KaRxClass* protocol);

    /// Held while the object loads, so that loads of one object on several threads run one at a time.
    mutable std::recursive_mutex loading_;
};

/// What `id` holds once the load of `resolver` has settled: the object, or null while it is lazy.
KaSmartPtr<KaDbObject> kaHvLoadedObject(const KaDbObjectId& id, const KaRxObject* resolver);
