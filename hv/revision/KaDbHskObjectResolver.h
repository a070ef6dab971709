#pragma once

#include "hv/revision/KaHvLazyObject.h"
#include "hv/revision/KaHvStorage.h"

class KaDbFilerController;
class KaDbObject;

/// Stands in an object id for an object not yet read: asked for a `KaDbObject`, it reads the object's
/// stream from the database's repository and restores the object into the id.
class KaDbHskObjectResolver : public KaHvLazyObject {
public:
    /// No conversion on load.
    static KaSmartPtr<KaDbHskObjectResolver> createObject(const KaDbObjectId& id, const KaHvDigest& digest);
    static KaSmartPtr<KaDbHskObjectResolver> createObject(const KaDbObjectId& id, const KaHvDigest& digest,
                                                          const KaHvDigest& currentSchemes,
                                                          const KaHvDigest& storedSchemes);

    /// For `KaDbObject` or a class derived from it, the loaded object; else the base lookup.
    KaRxObject* queryX(const KaRxClass* protocol) const override;
    /// Reads and restores the object; when another thread restored it first, the object the id holds.
    /// A missing or damaged stream, and a stream that restores no object, throw; the id then keeps this
    /// resolver. Loads of one resolver on several threads run one at a time.
    KaSmartPtr<KaDbObject> loadObject(KaHvThreadContext* context) const;
    /// The same load on the caller's thread from `stream`, the object's stream already read and checked
    /// against its digest.
    KaSmartPtr<KaDbObject> loadObjectFrom(KaStreamBuf& stream) const;

private:
    KaSmartPtr<KaDbObject> load(KaHvThreadContext* context, KaStreamBuf* given) const;
};

/// `stream` converted from the schemes listed under `storedSchemes` to the loaded ones, rewound; null
/// when that blob is no schemes list, lists no scheme, or the conversion cannot be done. A schemes blob
/// that is missing or damaged, and every error of the storage, is thrown.
KaSmartPtr<KaStreamBuf> convertedToLoadedSchemes(KaStreamBuf* stream, const KaHvDigest& storedSchemes,
                                                 KaHvStorage& reader);

/// Restores the object of `stream` into `id`, converting the stream first when it was stored under
/// other schemes than the current ones; a conversion that cannot be done restores the stream as
/// stored, while missing or damaged stored schemes throw. A stream that restores no object throws
/// `eInvalidInput`, but on a loading thread answers null.
KaSmartPtr<KaDbObject> kadbRestoreObjectFromHvStream(KaDbObjectId id, KaStreamBuf* stream,
                                                     KaDbFilerController* controller,
                                                     KaHvDigest currentSchemes, KaHvDigest storedSchemes,
                                                     KaHvStorage* reader, KaDbObject* object,
                                                     bool multiThreaded);
