#include "common/ScopeGuard.h"
#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbHostAppServices.h"
#include "host/root/KaError.h"
#include "hv/module/KaHvFilerController.h"
#include "hv/revision/HvSchemesDigestStorage.h"
#include "hv/revision/KaDbHskObjectResolver.h"
#include "hv/revision/KaHvDwgLoader.h"
#include "hv/revision/KaHvLoadMTProc.h"
#include "hv/revision/KaHvMTLoadResolver.h"
#include "hv/revision/KaHvRevisionControl.h"
#include "hv/revision/KaHvSqlAdapters.h"
#include "hv/revision/KaHvStorageInfo.h"
#include "hv/revision/StoreSteps.h"
#include "hv/schema/SchemaEntryPoints.h"

namespace {

// What a checkout into a given database replaces, put back when it fails.
struct Binding {
    KaRxObjectPtr state;
    KaSmartPtr<KaDbFilerController> controller;
    KaString fileName;
};

// Every handle of the revision gets a resolver in place of its object.
template <class Resolver>
void installResolvers(KaDbDatabase* db, const KaHvHandleMap& map, const KaHvDigest& current,
                      const KaHvDigest& stored)
{
    for (const auto& [handle, digest] : map) {
        const KaDbObjectId id = db->getKaDbObjectId(handle, true);
        auto resolver = Resolver::createObject(id, digest, current, stored);
        id.stub()->clearFlags(kStubErased | kStubUnchanged);
        id.stub()->setFlags(kStubNotLoaded);
        id.stub()->hold(KaRxObjectPtr(resolver.get()));
    }
}

// Loads the lazy objects of `db` on `threads` threads; the failures stay lazy for the caller's thread.
void loadOnThreads(KaDbDatabase* db, KaHvReader& reader, int threads)
{
    const KaSmartPtr<KaHvLoadMTProc> procedure = KaHvLoadMTProc::createObject(db, &reader);
    kaHvLoadOnThreads(*procedure, threads);
}

// The checkout worker: reads the revision of `label` through `reader` into `db`, which `controller`
// then governs, and binds it to `state` once the revision has been read.
void checkoutWith(KaHvReader& reader, KaDbDatabase* db, KaDbFilerController* controller,
                  KaSmartPtr<KaHvStorageInfo> state, const KaString& branch, const KaString& label,
                  bool partial, KaDbHostAppServices* services)
{
    StorageLock lock(reader);
    if (!reader.getLabel(label, state->revision))
        throw KaError(KaString("Missing branch: ") + label);
    const KaHvCommit commit = readCommit(reader, state->revision);
    KaHvDigest current;
    HvSchemesDigestStorage::calculateSchemeDigest(current);
    const KaHvDigest stored = commit.schemesDigest.isNull() ? current : commit.schemesDigest;
    state->handleMap.read(reader, commit.handleMapDigest);
    state->branch = branch;
    state->label = label;

    const Binding before{KaRxObjectPtr(db->revisionState()),
                         KaSmartPtr<KaDbFilerController>(db->controller()), db->fileName()};
    bool done = false;
    const halvex::ScopeGuard restore([&] {
        db->setLoading(false);
        if (done)
            return;
        db->setRevisionState(before.state);
        db->setController(before.controller.get());
        db->setFileName(before.fileName);
    });
    // Objects restore through the class map, so it is read before any object can load.
    reader.readClasses(commit.classesDigest, db, controller);
    reader.readDatabase(commit.headerDigest, db, controller);
    attachRevisionState(db, state);
    db->setController(controller);
    db->setFileName(reader.path());
    db->setLoading(true);
    const int threads = services ? services->numThreads(KaDbHostAppServices::kLoadingThreads) : 1;
    if (state->containerLoader && threads > 1 && !partial)
        installResolvers<KaHvMTLoadResolver>(db, state->handleMap, current, stored);
    else
        installResolvers<KaDbHskObjectResolver>(db, state->handleMap, current, stored);
    if (!partial) {
        if (threads > 1)
            loadOnThreads(db, reader, threads);
        controller->endDbLoading(); // loads what the threads could not
    }
    lock.release();
    done = true;
}

void checkoutInto(KaDbDatabase* db, KaHvStorage* storage, KaDbHostAppServices* services,
                  const KaString& branch, const KaString& label, bool partial)
{
    if (!storage || !db)
        throw KaError(eInvalidInput, KaString("No storage or no database to check out"));
    kaHvInitialize(services);
    auto loader = kaCreate<KaHvSqlLoader>(KaSmartPtr<KaHvStorage>(storage));
    auto controller = KaHvFilerController::createObject();
    controller->setDatabase(db);
    auto state = kaCreate<KaHvStorageInfo>();
    state->storage = loader;
    checkoutWith(*loader, db, controller.get(), state, branch, label, partial, services);
}

void checkoutInto(KaDbDatabase* db, KaStreamBuf* stream, KaDbHostAppServices* services,
                  const KaString& branch, const KaString& label, bool partial)
{
    if (!stream || !db)
        throw KaError(eInvalidInput, KaString("No stream or no database to check out"));
    kaHvInitialize(services);
    auto state = kaCreate<KaHvStorageInfo>();
    auto loader = kaCreate<KaHvDwgLoader>();
    loader->setIndexes(state->indexes());
    loader->open(KaStreamBufPtr(stream));
    loader->setDatabase(db);
    state->containerLoader = loader;
    state->containerStream = KaStreamBufPtr(stream);
    checkoutWith(*loader->reader(), db, loader.get(), state, branch, label, partial, services);
}

} // namespace

KaSmartPtr<KaDbDatabase> KaHvRevisionControl::checkout(KaHvStorage* storage, KaDbHostAppServices* services,
                                                       const KaString& branch, const KaString& label,
                                                       bool partial)
{
    auto db = kaCreate<KaDbDatabase>(false);
    checkoutInto(db.get(), storage, services, branch, label, partial);
    return db;
}

void KaHvRevisionControl::checkout(KaDbDatabase* db, KaHvStorage* storage, KaDbHostAppServices* services,
                                   const KaString& branch, const KaString& label, bool partial)
{
    checkoutInto(db, storage, services, branch, label, partial);
}

KaSmartPtr<KaDbDatabase> KaHvRevisionControl::checkout(KaStreamBuf* stream, KaDbHostAppServices* services,
                                                       const KaString& branch, const KaString& label,
                                                       bool partial)
{
    auto db = kaCreate<KaDbDatabase>(false);
    checkoutInto(db.get(), stream, services, branch, label, partial);
    return db;
}

void KaHvRevisionControl::checkout(KaDbDatabase* db, KaStreamBuf* stream, KaDbHostAppServices* services,
                                   const KaString& branch, const KaString& label, bool partial)
{
    checkoutInto(db, stream, services, branch, label, partial);
}
