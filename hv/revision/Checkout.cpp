/*
 * Opens a revision from a storage or from a drawing stream as a database. The two `checkoutInto`
 * variants prepare a state, a reader and a controller for their source and meet in `checkoutWith`.
 * That one follows the label to its commit, reads the handle map, classes and header, binds the
 * database to the new state and puts a resolver behind each handle. The controller then loads the
 * objects, or a partial open leaves them to their resolvers. If a step fails after the old binding
 * was noted, that binding is put back.
 */
#include "common/ScopeGuard.h"
#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbDatabaseReactor.h"
#include "host/drawing/KaDbHostAppServices.h"
#include "host/drawing/KaDbStyles.h"
#include "host/drawing/KaRxEvent.h"
#include "host/root/KaError.h"
#include "hv/module/KaHvFilerController.h"
#include "hv/revision/HvSchemesDigestStorage.h"
#include "hv/revision/KaDbHskObjectResolver.h"
#include "hv/revision/KaHvDwgLoader.h"
#include "hv/revision/KaHvMTLoadResolver.h"
#include "hv/revision/KaHvRevisionControl.h"
#include "hv/revision/KaHvSqlAdapters.h"
#include "hv/revision/KaHvStorageInfo.h"
#include "hv/revision/StoreSteps.h"

namespace {

// What a checkout into a given database replaces, put back when it fails.
struct Binding {
    // Smart pointers, because the database lets go of the old state and controller when the new
    // ones are set, and they must still exist if they have to be put back.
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
        // Marks that an earlier object left on the stub would misdescribe the revision's object,
        // so they are cleared before the stub is set to not loaded and given its resolver.
        id.stub()->clearFlags(kStubErased | kStubUnchanged);
        id.stub()->setFlags(kStubNotLoaded);
        id.stub()->hold(KaRxObjectPtr(resolver.get()));
    }
}

// The database's threading mode while objects load on several threads, and after.
constexpr int kLoadingOnThreads = 2;
constexpr int kSingleThreaded = 0;
// The file format version and maintenance release a checked-out drawing counts as its own.
constexpr int kCheckoutVersion = KaDb::kDHL_1032;
constexpr int kCheckoutMaintenance = 4;

// A partial open announces itself and loads nothing; otherwise the controller loads the drawing, on
// several threads when the host allows it.
void loadDrawing(KaDbDatabase* db, KaDbFilerController* controller, bool partial, bool mtResolvers,
                 int threads)
{
    // Returns before `endDbLoading`, so the resolvers stay in place and the threading settings are
    // not touched.
    if (partial) {
        controller->setPartialLoading(true);
        KaRxEventImpl::fire_partialOpenNotice(db);
        return;
    }
    if (threads > 1) {
        // Resolvers made for several threads do without this mode. It is turned on for a threaded
        // load with the ordinary ones, as happens when the source is a storage.
        if (!mtResolvers)
            controller->setMTMode(true);
        controller->setMTLoading(true);
        controller->setThreadCount(threads);
        db->setMultiThreadedMode(kLoadingOnThreads);
    }
    controller->endDbLoading();
    // Turned off whether or not it was on; the database's own threading mode is reset later, in
    // `finishOpen`.
    controller->setMTMode(false);
}

// What the host does for a drawing it has just created by reading one.
void setUpNewDrawing(KaDbDatabase* db)
{
    // Runs after `loadDrawing` and while the database still counts as loading. A database supplied
    // by the caller does not come through here.
    db->addReactor(dbLayoutUpdater());
    kadbInitializeRuntimeAnnotationCollection(getScaleListDictionaryId(db, true));
    kaDbSetCurrentVersion(db, kCheckoutVersion, kCheckoutMaintenance);
    kaAdjustLayouts(db);
    KaDbDatabaseImpl::updateEntLastCache(db);
    kadbVerifyDefMaterials(db);
    kadbVerifyDefVisualStyles(db);
    kadbVerifyDefTableStyle(db);
    kadbVerifyDefMLeaderStyle(db);
}

// The drawing is open: tell the host, and leave the loading state.
void finishOpen(KaDbDatabase* db)
{
    // The notice goes out first, while the database is still in its loading state; undo recording
    // is switched on last, so that nothing before it is recorded.
    KaRxEventImpl::fire_initialDwgFileOpenComplete(db);
    db->setMultiThreadedMode(kSingleThreaded);
    db->setLoading(false);
    db->disableUndoRecording(false);
}

// The checkout worker: reads the revision of `label` through `reader` into `db`, which `controller`
// then governs, and binds it to `state` once the revision has been read.
void checkoutWith(KaHvReader& reader, KaDbDatabase* db, KaDbFilerController* controller,
                  KaSmartPtr<KaHvStorageInfo> state, const KaString& branch, const KaString& label,
                  bool partial, KaDbHostAppServices* services, bool newDatabase)
{
    // Taken before the label is looked up, so that label, commit, map and objects are read under
    // one lock.
    StorageLock lock(reader);
    // The look-up writes the digest straight into the state, which is not yet attached to the
    // database.
    if (!reader.getLabel(label, state->revision))
        throw KaError(KaString("Missing branch: ") + label);
    const KaHvCommit commit = readCommit(reader, state->revision);
    KaHvDigest current;
    HvSchemesDigestStorage::calculateSchemeDigest(current);
    // A commit that names no schemes digest is treated as stored with the current schemes, so its
    // resolvers get two equal digests; otherwise they get both and can tell the difference.
    const KaHvDigest stored = commit.schemesDigest.isNull() ? current : commit.schemesDigest;
    state->handleMap.read(reader, commit.handleMapDigest);
    state->branch = branch;
    state->label = label;

    // Noted before the first call that changes the database, so that a failure from here on has
    // the old values to return to.
    const Binding before{KaRxObjectPtr(db->revisionState()),
                         KaSmartPtr<KaDbFilerController>(db->controller()), db->fileName()};
    bool done = false;
    // Runs on success and on failure alike. The loading mark is cleared either way, and the old
    // binding returns only while `done` is false. Being declared after `before`, the guard is
    // destroyed first and can still use it.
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
    // The controller is passed along explicitly, since the database is not switched to it until
    // both reads have succeeded.
    reader.readDatabase(commit.headerDigest, db, controller);
    attachRevisionState(db, state);
    db->setController(controller);
    db->setFileName(reader.path());
    db->setLoading(true);
    // Without host services the load stays on one thread.
    const int threads = services ? services->numThreads(KaDbHostAppServices::kLoadingThreads) : 1;
    // With 4 threads, a full checkout from a stream gets the resolvers for several threads, while
    // one from a storage gets the ordinary ones and relies on the controller's mode instead. A
    // partial open takes the ordinary ones whatever the count.
    const bool mtResolvers = state->containerLoader && threads > 1 && !partial;
    if (mtResolvers)
        installResolvers<KaHvMTLoadResolver>(db, state->handleMap, current, stored);
    else
        installResolvers<KaDbHskObjectResolver>(db, state->handleMap, current, stored);
    loadDrawing(db, controller, partial, mtResolvers, threads);
    if (newDatabase)
        setUpNewDrawing(db);
    // Given up before the open is announced, so that whatever the host does in response does not
    // run under the lock.
    lock.release();
    finishOpen(db);
    // Set last: an exception from the announcement still puts the old binding back.
    done = true;
}

// For a storage, the loader wraps it and serves both as the reader and as the storage that the
// state keeps, while a separate controller governs the loading.
void checkoutInto(KaDbDatabase* db, KaHvStorage* storage, KaDbHostAppServices* services,
                  const KaString& branch, const KaString& label, bool partial, bool newDatabase)
{
    if (!storage || !db)
        throw KaError(eInvalidInput, KaString("No storage or no database to check out"));
    startModule(services);
    auto loader = kaCreate<KaHvSqlLoader>(KaSmartPtr<KaHvStorage>(storage));
    auto controller = KaHvFilerController::createObject();
    controller->setDatabase(db);
    controller->setStorage(KaSmartPtr<KaHvStorage>(storage));
    auto state = kaCreate<KaHvStorageInfo>();
    state->storage = loader;
    checkoutWith(*loader, db, controller.get(), state, branch, label, partial, services, newDatabase);
}

// For a stream, one loader does both jobs: it is the database's controller and supplies the
// reader.
void checkoutInto(KaDbDatabase* db, KaStreamBuf* stream, KaDbHostAppServices* services,
                  const KaString& branch, const KaString& label, bool partial, bool newDatabase)
{
    if (!stream || !db)
        throw KaError(eInvalidInput, KaString("No stream or no database to check out"));
    startModule(services);
    auto state = kaCreate<KaHvStorageInfo>();
    auto loader = kaCreate<KaHvDwgLoader>();
    // The loader works with the state's own indexes and has to be given them before it opens the
    // stream.
    loader->setIndexes(state->indexes());
    loader->open(KaStreamBufPtr(stream));
    loader->setDatabase(db);
    state->containerLoader = loader;
    // The state holds on to the stream because a partial open reads objects from it after this
    // call has returned.
    state->containerStream = KaStreamBufPtr(stream);
    checkoutWith(*loader->reader(), db, loader.get(), state, branch, label, partial, services, newDatabase);
}

} // namespace

// Creates the database itself and asks for the set-up of a new drawing. If the checkout throws,
// the smart pointer drops the unfinished database and the caller receives nothing.
KaSmartPtr<KaDbDatabase> KaHvRevisionControl::checkout(KaHvStorage* storage, KaDbHostAppServices* services,
                                                       const KaString& branch, const KaString& label,
                                                       bool partial)
{
    auto db = kaCreate<KaDbDatabase>(false);
    checkoutInto(db.get(), storage, services, branch, label, partial, true);
    return db;
}

// Works on the caller's database, so the set-up of a new drawing is left out and a failure gives
// back its earlier state, controller and file name.
void KaHvRevisionControl::checkout(KaDbDatabase* db, KaHvStorage* storage, KaDbHostAppServices* services,
                                   const KaString& branch, const KaString& label, bool partial)
{
    checkoutInto(db, storage, services, branch, label, partial, false);
}

KaSmartPtr<KaDbDatabase> KaHvRevisionControl::checkout(KaStreamBuf* stream, KaDbHostAppServices* services,
                                                       const KaString& branch, const KaString& label,
                                                       bool partial)
{
    auto db = kaCreate<KaDbDatabase>(false);
    checkoutInto(db.get(), stream, services, branch, label, partial, true);
    return db;
}

// As with a storage, the caller's database is rebound in place and gets no new-drawing set-up.
void KaHvRevisionControl::checkout(KaDbDatabase* db, KaStreamBuf* stream, KaDbHostAppServices* services,
                                   const KaString& branch, const KaString& label, bool partial)
{
    checkoutInto(db, stream, services, branch, label, partial, false);
}
