#include "hv/revision/KaDbHskObjectResolver.h"

#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbObject.h"
#include "host/root/KaError.h"
#include "hv/module/ObjectDataStream.h"
#include "hv/revision/HvSchemesDigestStorage.h"
#include "hv/revision/KaHvStorageInfo.h"
#include "hv/revision/StorageReads.h"
#include "hv/schema/KaHvObjectConvertor.h"

KaSmartPtr<KaStreamBuf> convertedToLoadedSchemes(KaStreamBuf* stream, const KaHvDigest& storedSchemes,
                                                 KaHvStorage& reader)
{
    // The stored schemes are read and checked before anything is tried: a blob that is missing or
    // damaged is an error of the repository, not a conversion that cannot be done.
    const KaSmartPtr<KaStreamBuf> list = readChecked(reader, storedSchemes, nullptr);
    if (!HvSchemesDigestStorage::checkIsStorage(*list))
        return nullptr;
    HvSchemesDigestStorage stored;
    stored.read(&reader, *list);
    if (stored.schemeDigests.empty())
        return nullptr;
    const KaArray<KaSmartPtr<KaStreamBuf>> schemes = stored.getSchemesArray(reader);
    try {
        auto convertor = kaCreate<KaHvObjectConvertor>();
        KaSmartPtr<KaStreamBuf> result = convertor->convertToActual(stream, schemes, nullptr);
        if (result)
            result->rewind();
        return result;
    } catch (const std::exception&) {
        return nullptr; // the stored stream is restored as it is
    }
}

KaSmartPtr<KaDbHskObjectResolver> KaDbHskObjectResolver::createObject(const KaDbObjectId& id,
                                                                      const KaHvDigest& digest)
{
    return createObject(id, digest, {}, {});
}

KaSmartPtr<KaDbHskObjectResolver> KaDbHskObjectResolver::createObject(const KaDbObjectId& id,
                                                                      const KaHvDigest& digest,
                                                                      const KaHvDigest& currentSchemes,
                                                                      const KaHvDigest& storedSchemes)
{
    return make<KaDbHskObjectResolver>(id, digest, currentSchemes, storedSchemes);
}

KaRxObject* KaDbHskObjectResolver::queryX(const KaRxClass* protocol) const
{
    if (!asksForObject(protocol))
        return KaRxObject::queryX(protocol);
    // The id holds the object from now on, so the pointer outlives the call.
    return loadObject(nullptr).get();
}

KaSmartPtr<KaDbObject> KaDbHskObjectResolver::loadObject(KaHvThreadContext* context) const
{
    return load(context, nullptr);
}

KaSmartPtr<KaDbObject> KaDbHskObjectResolver::loadObjectFrom(KaStreamBuf& stream) const
{
    return load(nullptr, &stream);
}

KaSmartPtr<KaDbObject> KaDbHskObjectResolver::load(KaHvThreadContext* context, KaStreamBuf* given) const
{
    const KaSmartPtr<const KaDbHskObjectResolver> self(this);
    const std::lock_guard lock(loading_);
    if (KaSmartPtr<KaDbObject> loaded = kaHvLoadedObject(objectId, this))
        return loaded;
    KaDbDatabase* database = objectId.database();
    const KaSmartPtr<KaHvStorageInfo> state = requireRevisionState(database);
    const KaSmartPtr<KaHvReader> reader = readerOf(database, *state);
    KaSmartPtr<KaStreamBuf> stream(given);
    if (!stream)
        stream = readChecked(*reader, objectDigest, context);
    return kadbRestoreObjectFromHvStream(objectId, stream.get(), database->controller(), currentSchemes,
                                         storedSchemes, reader.get(), nullptr, context != nullptr);
}

KaSmartPtr<KaDbObject> kadbRestoreObjectFromHvStream(KaDbObjectId id, KaStreamBuf* stream,
                                                     KaDbFilerController* controller,
                                                     KaHvDigest currentSchemes, KaHvDigest storedSchemes,
                                                     KaHvStorage* reader, KaDbObject* object,
                                                     bool multiThreaded)
{
    KaSmartPtr<KaStreamBuf> source(stream);
    if (currentSchemes != storedSchemes && !storedSchemes.isNull() && reader) {
        if (KaSmartPtr<KaStreamBuf> result = convertedToLoadedSchemes(stream, storedSchemes, *reader))
            source = result;
    }
    source->rewind();
    KaSmartPtr<KaDbObject> restored =
        restoreObjectFromHvStream(source.get(), object, id, multiThreaded, controller);
    // On a loading thread a class that loads only on the main thread answers null, and is loaded there.
    if (!restored && !multiThreaded)
        throw KaError(eInvalidInput, KaString("The stored object cannot be restored"));
    return restored;
}
