/*
 * Moves an open database from its recorded revision to another by rewriting the objects whose
 * entries differ between the two handle maps. `Rewrite` first loads the streams it needs, then
 * erases and restores objects by handle. Around it, `switchBranch` holds the storage lock, reads
 * the class map before the objects and the header after them, and updates the recorded state last.
 */
#include "common/ScopeGuard.h"
#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbObject.h"
#include "host/root/KaError.h"
#include "hv/module/KaHvFilerController.h"
#include "hv/revision/HvSchemesDigestStorage.h"
#include "hv/revision/KaDbHskObjectResolver.h"
#include "hv/revision/KaHvRevisionControl.h"
#include "hv/revision/LocalChanges.h"
#include "hv/revision/StorageReads.h"
#include "hv/revision/StoreSteps.h"

#include <map>
#include <vector>

namespace {

// `fetch` must run before `apply`: `restore` takes its stream from `streams` and has no other
// source for it.
struct Rewrite {
    KaHvReader& reader;
    KaDbFilerController* controller;
    KaDbDatabase* db;
    KaHvDigest currentSchemes, storedSchemes;
    std::map<KaDbHandle, KaSmartPtr<KaStreamBuf>> streams; // of the target, read before anything changes

    // Reads and checks the target's stream of every handle that the switch restores.
    void fetch(const KaHvChanges& changes, const KaHvHandleMap& target)
    {
        // Removed handles need no stream, since `apply` erases them.
        for (const auto& [handle, type] : changes)
            if (type != KaHvChangeType::kRemoved)
                streams[handle] = readChecked(reader, target.at(handle), nullptr);
    }

    // Restores the target's object of a handle into its id, over what the id holds.
    void restore(KaDbHandle handle) const
    {
        const KaDbObjectId id = db->getKaDbObjectId(handle, true);
        // An id erased in the present revision can be live in the target, so the mark goes before
        // the object is opened.
        id.stub()->clearFlags(kStubErased);
        KaSmartPtr<KaDbObject> object = id.openObject(KaDb::kForWrite);
        const KaSmartPtr<KaStreamBuf>& stream = streams.at(handle);
        // An added object is restored twice from the same stream, so each pass must start at its
        // beginning.
        stream->rewind();
        kadbRestoreObjectFromHvStream(id, stream.get(), controller, currentSchemes, storedSchemes, &reader,
                                      object.get(), false);
        // Set after the restore, as the object was opened for writing but now stands for stored
        // data.
        id.stub()->setFlags(kStubUnchanged);
    }

    void remove(KaDbHandle handle) const
    {
        const KaDbObjectId id = db->getKaDbObjectId(handle, false);
        // With no id, or an id that holds nothing, there is no object to erase.
        if (id.isNull() || !id.stub()->held())
            return;
        if (KaSmartPtr<KaDbObject> object = id.openObject(KaDb::kForWrite))
            object->erase();
        id.stub()->setFlags(kStubErasedBit | kStubUnchanged);
    }

    // Removes what the target lacks; restores each added object once ahead, then every object that the
    // target holds, from the last change to the first.
    void apply(const KaHvChanges& changes) const
    {
        // For the changes A added, B modified, C removed, D added, the first pass restores A,
        // removes C and restores D; the second restores D, B, A. Thus each added handle has been
        // restored once before the second pass begins.
        std::vector<KaDbHandle> queued;
        for (const auto& [handle, type] : changes) {
            if (type == KaHvChangeType::kRemoved) {
                remove(handle);
                continue;
            }
            if (type == KaHvChangeType::kAdded)
                restore(handle);
            queued.push_back(handle);
        }
        for (auto handle = queued.rbegin(); handle != queued.rend(); ++handle)
            restore(*handle);
    }
};

// The revision asked for, or else the one the label names.
KaHvDigest targetOf(KaHvReader& reader, const KaString& label, const KaHvDigest* revision)
{
    // A given revision wins, and the label is then not looked up, so a missing label raises no
    // error.
    KaHvDigest target;
    if (revision)
        target = *revision;
    else if (!reader.getLabel(label, target))
        throw KaError(KaString("Missing branch: ") + label);
    return target;
}

} // namespace

void KaHvRevisionControl::switchBranch(KaDbDatabase* db, const KaString& name, const KaString& branch,
                                       KaHvDigest* revision, bool force)
{
    const KaSmartPtr<KaHvStorageInfo> state = requireRevisionState(db);
    startModule(nullptr);
    const KaSmartPtr<KaHvReader> reader = readerOf(db, *state);
    KaSmartPtr<KaDbFilerController> controller(db->controller());
    if (state->storage) {
        controller = KaHvFilerController::createObject();
        controller->setDatabase(db);
    }
    const KaString targetName = name.empty() ? state->label : name;
    const KaString targetBranch = branch.empty() ? name : branch;

    // Taken before the label is resolved, so the label, the commits and the blobs are read under
    // one lock.
    StorageLock lock(*reader);
    const KaHvDigest target = targetOf(*reader, targetName, revision);
    // The database is already at the target: just the names change. This comes before the check
    // for local changes, so they do not block it and are left alone.
    if (target == state->revision) {
        lock.release();
        state->label = targetName;
        state->branch = targetBranch;
        return;
    }
    if (!force && !changedObjects(db, *state).empty())
        throw KaError(KaString("Database has local changes"));

    db->setLoading(true);
    // Ends the loading state on each way out, including a throw from the reads below.
    const halvex::ScopeGuard loaded([db] { db->setLoading(false); });
    const KaHvCommit now = readCommit(*reader, state->revision);
    const KaHvCommit next = readCommit(*reader, target);
    KaHvHandleMap targetMap;
    targetMap.read(*reader, next.handleMapDigest);
    KaHvDigest current;
    // `restore` passes on both digests, that of the schemes in use now and that of the schemes the
    // target was stored under.
    HvSchemesDigestStorage::calculateSchemeDigest(current);
    KaHvChanges changes;
    compareHandleMaps(state->handleMap, targetMap, changes, false);
    // Damaged or missing data fails the switch before the drawing changes.
    Rewrite rewrite{*reader, controller.get(), db, current, next.schemesDigest, {}};
    rewrite.fetch(changes, targetMap);
    // Read here for the check alone; the results are dropped, and the blobs are read again when
    // they are applied.
    for (const KaHvDigest* blob : {&next.classesDigest, &next.headerDigest})
        readChecked(*reader, *blob, nullptr);

    // Objects of new classes restore through the class map, so it comes first.
    if (now.classesDigest != next.classesDigest)
        reader->readClasses(next.classesDigest, db, controller.get());
    rewrite.apply(changes);
    if (now.headerDigest != next.headerDigest)
        reader->readDatabase(next.headerDigest, db, controller.get());

    // Released before the state is touched: if the release throws, the state still names the old
    // revision.
    lock.release();
    state->handleMap = std::move(targetMap);
    state->revision = target;
    state->label = targetName;
    state->branch = targetBranch;
}
