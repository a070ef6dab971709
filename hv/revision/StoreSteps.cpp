/*
 * Takes a revision into storage in steps: objects first, then the blobs that describe the
 * database, then the commit record that names those blobs. Storing an object also stages its
 * digest in a `StagedRevision`, so the handle map must be complete before `storeDatabaseBlobs`
 * writes it. The keys of those blobs land in the commit, and `storeCommit` turns the filled commit
 * into the digest of the revision.
 */
#include "hv/revision/StoreSteps.h"

#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbObject.h"
#include "host/root/KaError.h"
#include "host/root/KaMemoryStream.h"
#include "host/root/KaRxDynamicLinker.h"
#include "hv/module/ObjectDataStream.h"
#include "hv/revision/DatabaseBlobs.h"
#include "hv/revision/StorageReads.h"
#include "hv/schema/SchemaEntryPoints.h"

void startModule(KaDbHostAppServices* services)
{
    karxDynamicLinker()->loadModule(L"HX_Hv", true);
    kaHvInitialize(services);
}

StagedRevision::~StagedRevision()
{
    if (published_)
        return;
    // Newest first, so that a handle changed twice ends at its oldest value: for A set to B and
    // then C, the undo list holds A, B, and going backwards puts back B, then A.
    for (auto entry = undo_.rbegin(); entry != undo_.rend(); ++entry) {
        if (entry->second)
            map_.insert_or_assign(entry->first, *entry->second);
        else
            map_.erase(entry->first);
    }
}

void StagedRevision::remember(KaDbHandle handle)
{
    // Must run before the map changes. An empty optional records that the handle was absent, which
    // tells the destructor to erase it.
    const auto found = map_.find(handle);
    undo_.emplace_back(handle, found == map_.end() ? std::nullopt : std::optional(found->second));
}

void StagedRevision::set(const KaDbObjectId& id, const KaHvDigest& digest)
{
    remember(id.handle());
    map_.insert_or_assign(id.handle(), digest);
    ids_.push_back(id);
}

void StagedRevision::drop(const KaDbObjectId& id)
{
    remember(id.handle());
    map_.erase(id.handle());
    ids_.push_back(id);
}

void StagedRevision::publish()
{
    published_ = true;
    for (const KaDbObjectId& id : ids_)
        id.stub()->setFlags(kStubUnchanged);
}

void storeObject(KaHvWriter& writer, const KaDbObjectId& id, KaDbFilerController* controller,
                 const KaHvHandleMap* previous, StagedRevision& staged)
{
    // The temporary pointer lives to the end of this statement, which keeps the object open during
    // the call.
    storeOpenedObject(writer, id.safeOpenObject().get(), id, controller, previous, staged);
}

void storeOpenedObject(KaHvWriter& writer, KaDbObject* object, const KaDbObjectId& id,
                       KaDbFilerController* controller, const KaHvHandleMap* previous, StagedRevision& staged)
{
    KaSmartPtr<KaStreamBuf> stream = kadbGetObjectDataStream(object, controller);
    KaHvDigest digest;
    stream->rewind();
    computeStreamDigest(*stream, stream->length(), digest);
    // Without `previous` the iterator is a placeholder; the test below stops at `!previous` before
    // comparing it.
    const auto known = previous ? previous->find(id.handle()) : KaHvHandleMap::const_iterator();
    if (!previous || known == previous->end() || known->second != digest) {
        KaHvDigest key;
        writer.write(stream.get(), key);
        // The map records the digest computed here, so a blob filed under another key could not be
        // found through it. The throw comes before `set`, leaving the object unstaged.
        if (key != digest)
            throw KaError(eFileWriteError, KaString("The storage answered another key for an object"));
    }
    staged.set(id, digest);
}

void storeDatabaseBlobs(KaHvWriter& writer, KaDbDatabase* db, KaDbFilerController* controller,
                        const KaHvHandleMap& map, KaHvCommit& commit)
{
    map.write(writer, commit.handleMapDigest);
    writer.writeClasses(db, commit.classesDigest, controller);
    writer.writeDatabase(db, commit.headerDigest, controller);
    writer.write(wrDatabaseBlocks(db).get(), commit.blocksDigest);
}

KaHvDigest storeCommit(KaHvStorage& storage, const KaHvCommit& commit)
{
    auto stream = KaMemoryStream::createNew(0);
    commit.write(*stream);
    KaHvDigest digest;
    storage.write(stream.get(), digest);
    return digest;
}

KaHvCommit readCommit(KaHvStorage& storage, const KaHvDigest& digest)
{
    KaHvCommit commit;
    commit.read(*readChecked(storage, digest, nullptr));
    return commit;
}
