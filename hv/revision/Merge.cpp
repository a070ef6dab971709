#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbObject.h"
#include "host/root/KaError.h"
#include "hv/module/KaHvFilerController.h"
#include "hv/module/ObjectDataStream.h"
#include "hv/revision/HvSchemesDigestStorage.h"
#include "hv/revision/KaDbHskObjectResolver.h"
#include "hv/revision/KaHvDwgWriter.h"
#include "hv/revision/KaHvRepositoryFile.h"
#include "hv/revision/KaHvRevisionControl.h"
#include "hv/revision/KaHvSqlAdapters.h"
#include "hv/revision/LocalChanges.h"
#include "hv/revision/MergeBase.h"
#include "hv/revision/StorageReads.h"
#include "hv/revision/StoreSteps.h"
#include "hv/schema/MergeObjectStreams.h"
#include "hv/schema/SchemaEntryPoints.h"

#include <algorithm>

namespace {

// What one merge works with: the open database, its state, and the two sides' maps and schemes.
struct Merging {
    KaHvStorage& reader;
    KaDbFilerController* controller;
    KaHvStorageInfo& state;
    KaDbDatabase* db;
    KaHvMergePolicy policy;
    KaHvHandleMap base, target;
    KaHvDigest loadedSchemes, targetSchemes, baseSchemes;

    KaSmartPtr<KaStreamBuf> stream(const KaHvDigest& digest) const
    {
        return readChecked(reader, digest, nullptr);
    }

    // A stored stream in the loaded layout; one that cannot be converted is merged as it is. Missing
    // or damaged stored schemes fail the merge.
    KaSmartPtr<KaStreamBuf> loadedStream(const KaHvDigest& digest, const KaHvDigest& schemes) const
    {
        KaSmartPtr<KaStreamBuf> stored = stream(digest);
        if (schemes.isNull() || schemes == loadedSchemes)
            return stored;
        if (KaSmartPtr<KaStreamBuf> converted = convertedToLoadedSchemes(stored.get(), schemes, reader))
            return converted;
        stored->rewind();
        return stored;
    }

    // Restores `stream` into the object of `id`; the object stays flagged as a local change unless
    // it now matches the target's stored stream.
    void restore(const KaDbObjectId& id, KaStreamBuf* data, const KaHvDigest& stored,
                 bool matchesTarget) const
    {
        KaSmartPtr<KaDbObject> object = id.openObject(KaDb::kForWrite);
        kadbRestoreObjectFromHvStream(id, data, controller, loadedSchemes, stored, &reader, object.get(),
                                      false);
        if (!matchesTarget)
            id.stub()->clearFlags(kStubUnchanged);
    }

    void lazyTarget(const KaDbObjectId& id, KaDbHandle handle) const
    {
        const auto resolver =
            KaDbHskObjectResolver::createObject(id, target.at(handle), loadedSchemes, targetSchemes);
        id.stub()->clearFlags(kStubErased);
        id.stub()->setFlags(kStubNotLoaded);
        id.stub()->hold(resolver);
        id.stub()->setOwner(nullptr);
        state.handleMap[handle] = target.at(handle);
    }

    void erase(const KaDbObjectId& id) const
    {
        if (KaSmartPtr<KaDbObject> object = id.openObject(KaDb::kForWrite))
            object->erase();
    }
};

// The changes of the working side since the base: those committed on its branch, overlaid with the
// edits not yet committed, which the handle map does not know.
KaHvChanges workingChanges(const Merging& m)
{
    KaHvChanges changes;
    compareHandleMaps(m.base, m.state.handleMap, changes, false);
    for (const KaDbObjectId& id : changedObjects(m.db, m.state)) {
        const bool inBase = m.base.contains(id.handle());
        if (id.isErased())
            inBase ? void(changes[id.handle()] = KaHvChangeType::kRemoved) : void(changes.erase(id.handle()));
        else
            changes[id.handle()] = inBase ? KaHvChangeType::kChanged : KaHvChangeType::kAdded;
    }
    return changes;
}

KaDbHandle above(const KaHvHandleMap& map)
{
    return map.empty() ? KaDbHandle() : KaDbHandle(map.rbegin()->first.value() + 1);
}

// Objects added here under a handle that the target also added move to a fresh handle. Objects that
// refer to them are loaded first and flagged changed, so that the next commit stores the new handle.
// Loads the working side's added and changed objects before any stub is replaced, and keeps them
// flagged as local changes.
void loadLocalModifiedObjects(const Merging& m, const KaHvChanges& working)
{
    for (const auto& [handle, type] : working) {
        if (type == KaHvChangeType::kRemoved)
            continue;
        const KaDbObjectId id = m.db->getKaDbObjectId(handle, false);
        if (id.isValid() && id.openObject())
            id.stub()->clearFlags(kStubUnchanged);
    }
}

void moveCollidingAdds(const Merging& m, const KaHvChanges& working, const KaHvChanges& theirs)
{
    loadLocalModifiedObjects(m, working);
    m.db->setHandseed(std::max({m.db->handseed(), above(m.target), above(m.state.handleMap)}));
    for (const auto& [handle, type] : theirs) {
        if (type != KaHvChangeType::kAdded)
            continue;
        const KaDbObjectId id = m.db->getKaDbObjectId(handle, true);
        if (id.stub()->held()) {
            id.stub()->clearFlags(kStubNotLoaded | kStubUnchanged);
            const KaDbObjectId fresh(m.db->handleTree().newStub());
            kadbSwapHandles(id, fresh);
            m.lazyTarget(fresh, handle);
        } else {
            m.lazyTarget(id, handle);
        }
    }
}

void mergeBoth(const Merging& m, KaDbHandle handle)
{
    const KaDbObjectId id = m.db->getKaDbObjectId(handle, false);
    // All three sides are merged in the loaded layout, each converted from its own commit's schemes.
    const KaSmartPtr<KaStreamBuf> base = m.loadedStream(m.base.at(handle), m.baseSchemes);
    const KaSmartPtr<KaStreamBuf> theirs = m.loadedStream(m.target.at(handle), m.targetSchemes);
    const KaSmartPtr<KaStreamBuf> ours = kadbGetObjectDataStream(id.safeOpenObject().get(), m.controller);
    const bool targetFirst = m.policy == kTargetWins;
    KaStreamBuf* first = targetFirst ? theirs.get() : ours.get();
    KaStreamBuf* second = targetFirst ? ours.get() : theirs.get();
    KaSmartPtr<KaStreamBuf> merged;
    try {
        merged = mergeObjectStreams(first, second, base.get(), nullptr, m.controller);
    } catch (const KaError&) {
        merged = KaSmartPtr<KaStreamBuf>(first);
    }
    merged->rewind();
    m.restore(id, merged.get(), m.loadedSchemes, false);
}

void resolveConflict(const Merging& m, KaDbHandle handle, KaHvChangeType ours, KaHvChangeType theirs)
{
    using C = KaHvChangeType;
    if (ours == C::kChanged && theirs == C::kChanged) {
        mergeBoth(m, handle);
    } else if (ours == C::kChanged && theirs == C::kRemoved) {
        if (m.policy == kTargetWins)
            m.erase(m.db->getKaDbObjectId(handle, false));
    } else if (ours == C::kRemoved && theirs == C::kChanged) {
        if (m.policy == kTargetWins)
            m.lazyTarget(m.db->getKaDbObjectId(handle, true), handle);
    }
}

void applyTargetOnly(const Merging& m, KaDbHandle handle, KaHvChangeType theirs)
{
    const KaDbObjectId id = m.db->getKaDbObjectId(handle, true);
    if (theirs == KaHvChangeType::kRemoved) {
        m.erase(id);
        id.stub()->setFlags(kStubUnchanged);
        m.state.handleMap.erase(handle);
    } else if (theirs == KaHvChangeType::kChanged) {
        const KaHvDigest& digest = m.target.at(handle);
        m.restore(id, m.stream(digest).get(), m.targetSchemes, true);
        id.stub()->setFlags(kStubUnchanged);
        m.state.handleMap[handle] = digest;
    }
}

void applyChanges(const Merging& m, const KaHvChanges& working, const KaHvChanges& theirs,
                  KaArray<KaDbHandle>& conflicts)
{
    for (const auto& [handle, type] : theirs) {
        const auto ours = working.find(handle);
        if (ours == working.end()) {
            applyTargetOnly(m, handle, type);
            continue;
        }
        conflicts.push_back(handle);
        resolveConflict(m, handle, ours->second, type);
    }
}

// Adds the classes of the target's class map that the database lacks, and keeps its own, which
// objects of this side still need.
void addTargetClasses(KaHvReader& reader, const KaHvDigest& classes, KaDbDatabase* db,
                      KaDbFilerController* controller)
{
    KaDbClassMap merged = db->classMap();
    reader.readClasses(classes, db, controller);
    std::uint16_t next = KaDbClassMap::kFirstNumber;
    for (const KaDbClassMapEntry& entry : merged.entries())
        next = std::max<std::uint16_t>(next, entry.number + 1);
    for (KaDbClassMapEntry entry : db->classMap().entries()) {
        if (merged.find(entry.className))
            continue;
        entry.number = next++;
        merged.add(std::move(entry));
    }
    db->classMap() = std::move(merged);
}

void moveLabel(KaHvWriter& writer, const KaString& name, const KaHvDigest& digest)
{
    if (!writer.setLabel(name, digest))
        throw KaError(eFileWriteError, KaString("The storage did not store the label"));
}

bool mergeWorker(KaHvWriter& writer, KaHvReader& reader, KaDbFilerController* controller,
                 KaHvStorageInfo& state, KaDbDatabase* db, KaArray<KaDbHandle>& conflicts,
                 KaHvMergePolicy policy, const KaString& branch, bool keepLabels)
{
    StorageLock lock(writer);
    const KaString targetName = branch.empty() ? state.label : branch;
    KaHvDigest tip, base;
    if (!reader.getLabel(targetName, tip))
        throw KaError(KaString("Invalid target branch"));
    // One side may contain the other through a path that the two-sided search meets too late.
    if (isAncestor(reader, tip, state.revision))
        base = tip;
    else if (isAncestor(reader, state.revision, tip))
        base = state.revision;
    else if (!findMergeBase(&reader, state.revision, tip, base, nullptr, nullptr))
        throw KaError(KaString("Current branch is not related to target"));
    if (base == tip) {
        if (!keepLabels)
            moveLabel(writer, targetName, state.revision);
        lock.release();
        return false;
    }
    if (base == state.revision) {
        if (!keepLabels)
            moveLabel(writer, state.branch, tip);
        lock.release();
        return false;
    }

    const KaHvCommit targetCommit = readCommit(reader, tip);
    const KaHvCommit baseCommit = readCommit(reader, base);
    Merging m{reader,
              controller,
              state,
              db,
              policy,
              {},
              {},
              {},
              targetCommit.schemesDigest,
              baseCommit.schemesDigest};
    m.base.read(reader, baseCommit.handleMapDigest);
    m.target.read(reader, targetCommit.handleMapDigest);
    HvSchemesDigestStorage::calculateSchemeDigest(m.loadedSchemes);

    // Objects of the target's new classes restore through the class map, so it comes first.
    if (readCommit(reader, state.revision).classesDigest != targetCommit.classesDigest)
        addTargetClasses(reader, targetCommit.classesDigest, db, controller);
    const KaHvChanges working = workingChanges(m);
    KaHvChanges theirs;
    compareHandleMaps(m.base, m.target, theirs, false);
    moveCollidingAdds(m, working, theirs);
    if (controller)
        controller->setDatabase(db);
    applyChanges(m, working, theirs, conflicts);
    lock.release();
    return true;
}

} // namespace

// Only a fast-forward may write (the label it moves), and only it saves. Applied changes stay in the
// drawing until a commit and write nothing, so no failing save can report a merge failed that the
// drawing holds.
bool KaHvRevisionControl::merge(KaDbDatabase* db, KaArray<KaDbHandle>& conflicts, KaHvMergePolicy policy,
                                const KaString& branch, bool keepLabels)
{
    const KaSmartPtr<KaHvStorageInfo> state = requireRevisionState(db);
    if (policy != kTargetWins && policy != kWorkingWins)
        throw KaError(eInvalidInput, KaString("Unknown merge policy"));
    kaHvInitialize(nullptr);
    const KaSmartPtr<KaHvReader> reader = readerOf(db, *state);
    if (!state->storage) {
        // Only labels are written, in one incremental save of the file; objects restore through the
        // loader, which stays the database's controller.
        KaStaticRxObject<KaHvDwgWriter> writer;
        writer.beginIncrementalSave(db);
        writer.setDatabase(db);
        const bool merged =
            mergeWorker(writer, *reader, db->controller(), *state, db, conflicts, policy, branch, keepLabels);
        if (!merged)
            writer.close(true, false);
        return merged;
    }
    KaStaticRxObject<KaHvSqlWriter> writer(state->storage);
    auto controller = KaHvFilerController::createObject();
    controller->setDatabase(db);
    KaHvRepositoryFileSave save(*state->storage);
    const bool applied =
        mergeWorker(writer, *reader, controller.get(), *state, db, conflicts, policy, branch, keepLabels);
    if (!applied)
        save.save();
    return applied;
}
