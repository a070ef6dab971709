#pragma once

#include "hv/revision/KaHvLazyObject.h"

/// Stands in an object id of a database checked out of a repository file, for an object that the
/// loading threads have not read yet. Asked for a `KaDbObject`, it loads the object through the
/// database's `KaHvDwgLoader`; a loading thread and an open of the same object settle which of them
/// restores it, and the other gets the object restored.
class KaHvMTLoadResolver : public KaHvLazyObject {
public:
    static KaSmartPtr<KaHvMTLoadResolver> createObject(const KaDbObjectId& id, const KaHvDigest& digest,
                                                       const KaHvDigest& currentSchemes,
                                                       const KaHvDigest& storedSchemes);

    /// For `KaDbObject` or a class derived from it, the loaded object, which the id holds; else the
    /// base lookup. A failed load throws and leaves the resolver in the id.
    KaRxObject* queryX(const KaRxClass* protocol) const override;
    /// Loads the object on a loading thread (`threadIndex` 0 and up) or on the caller's (-1); the
    /// object the id holds when another load came first. On a loading thread, null for a class that
    /// loads only on the main thread; a blob the file does not hold throws.
    KaSmartPtr<KaDbObject> loadObject(int threadIndex) const;
};
