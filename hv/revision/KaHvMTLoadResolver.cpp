/*
 * Loads the object behind an id on demand, through the KaHvDwgLoader that is the database's
 * controller. Queries for the object and calls from loading threads meet in loadObject, where the
 * resolver's mutex lets one thread load while the others wait and then find the result in the id.
 */
#include "hv/revision/KaHvMTLoadResolver.h"

#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbObject.h"
#include "host/root/KaError.h"
#include "hv/revision/KaHvDwgLoader.h"

namespace {

// On the caller's thread a missing blob is an error; the loading threads list it instead.
constexpr int kNoSuchObject = 5;
constexpr int kCallerThread = -1;

} // namespace

KaSmartPtr<KaHvMTLoadResolver> KaHvMTLoadResolver::createObject(const KaDbObjectId& id,
                                                                const KaHvDigest& digest,
                                                                const KaHvDigest& currentSchemes,
                                                                const KaHvDigest& storedSchemes)
{
    return make<KaHvMTLoadResolver>(id, digest, currentSchemes, storedSchemes);
}

KaRxObject* KaHvMTLoadResolver::queryX(const KaRxClass* protocol) const
{
    if (!asksForObject(protocol))
        return KaRxObject::queryX(protocol);
    // The id holds the object from now on, so the pointer outlives the call.
    return loadObject(kCallerThread).get();
}

KaSmartPtr<KaDbObject> KaHvMTLoadResolver::loadObject(int threadIndex) const
{
    // Loading replaces this resolver in the id, which may drop the last other reference. Declared
    // before the lock, so the mutex is released before the resolver can be destroyed.
    const KaSmartPtr<const KaHvMTLoadResolver> self(this);
    const std::lock_guard lock(loading_);
    if (KaSmartPtr<KaDbObject> loaded = kaHvLoadedObject(objectId, this))
        return loaded;
    auto* loader = dynamic_cast<KaHvDwgLoader*>(objectId.database()->controller());
    if (!loader)
        throw KaError(eNotThatKindOfClass, KaString("The database's filer controller reads no revisions"));
    KaSmartPtr<KaDbObject> object;
    // Only this code throws here; after any other, the caller gets what the loader left in object,
    // which may be null.
    if (loader->loadObject(object, *this, threadIndex) == kNoSuchObject)
        throw KaError(eInvalidInput, KaString("Damaged repository: a blob is missing"));
    return object;
}
