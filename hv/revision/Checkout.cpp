#include "common/ScopeGuard.h"
#include "host/drawing/KaDbDatabase.h"
#include "host/root/KaError.h"
#include "hv/module/KaHvFilerController.h"
#include "hv/revision/HvSchemesDigestStorage.h"
#include "hv/revision/KaDbHskObjectResolver.h"
#include "hv/revision/KaHvRepositoryFile.h"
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

void installResolvers(KaDbDatabase* db, const KaHvHandleMap& map, const KaHvDigest& current,
                      const KaHvDigest& stored)
{
    for (const auto& [handle, digest] : map) {
        const KaDbObjectId id = db->getKaDbObjectId(handle, true);
        auto resolver = KaDbHskObjectResolver::createObject(id, digest, current, stored);
        id.stub()->clearFlags(kStubErased | kStubUnchanged);
        id.stub()->setFlags(kStubNotLoaded);
        id.stub()->hold(KaRxObjectPtr(resolver.get()));
    }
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

    const StorageLock lock(*loader);
    auto state = kaCreate<KaHvStorageInfo>();
    if (!loader->getLabel(label, state->revision))
        throw KaError(KaString("Missing branch: ") + label);
    const KaHvCommit commit = readCommit(*loader, state->revision);
    KaHvDigest current;
    HvSchemesDigestStorage::calculateSchemeDigest(current);
    const KaHvDigest stored = commit.schemesDigest.isNull() ? current : commit.schemesDigest;
    state->handleMap.read(*loader, commit.handleMapDigest);
    state->storage = loader;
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
    loader->readClasses(commit.classesDigest, db, controller.get());
    loader->readDatabase(commit.headerDigest, db, controller.get());
    attachRevisionState(db, state);
    db->setController(controller.get());
    db->setFileName(loader->path());
    db->setLoading(true);
    installResolvers(db, state->handleMap, current, stored);
    if (!partial)
        controller->endDbLoading();
    done = true;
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
    const KaSmartPtr<KaHvRepositoryFile> repository = KaHvRepositoryFile::open(KaStreamBufPtr(stream));
    return checkout(repository.get(), services, branch, label, partial);
}

void KaHvRevisionControl::checkout(KaDbDatabase* db, KaStreamBuf* stream, KaDbHostAppServices* services,
                                   const KaString& branch, const KaString& label, bool partial)
{
    const KaSmartPtr<KaHvRepositoryFile> repository = KaHvRepositoryFile::open(KaStreamBufPtr(stream));
    checkout(db, repository.get(), services, branch, label, partial);
}
