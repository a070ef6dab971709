#pragma once

#include "host/drawing/KaDb.h"
#include "host/drawing/KaDbObjectId.h"
#include "host/root/KaArray.h"
#include "hv/revision/KaHvCommit.h"
#include "hv/revision/KaHvMergePolicy.h"
#include "hv/revision/KaHvReaderWriter.h"
#include "hv/revision/KaHvRevisionTypes.h"

class KaDbDatabase;
class KaDbFilerController;
class KaDbHostAppServices;
class KaHvStorageInfo;

/// The revision operations on drawing databases. Failures are `KaError`s; a failed operation leaves the
/// database's revision state, its flags and the repository's labels as they were, and blobs it stored
/// stay unreferenced in the repository. One operation at a time on a database and its storage; a full
/// checkout loads on several threads and returns when they are done.
class KaHvRevisionControl {
public:
    using ChangeType = KaHvChangeType;

    /// Adds to `changes`, without clearing it, how revision `first` differs from `second` by handle:
    /// added, only in `first`; removed, only in `second`; changed, stored data differs. Reads the two
    /// commits and their handle maps only, and takes no lock.
    static void getRevisionDifference(KaHvStorage* storage, const KaHvDigest& first, const KaHvDigest& second,
                                      KaHvChanges& changes);

    /// Stores the whole database as a revision of `branch` (no label for an empty name) and binds the
    /// database to the storage.
    static void import(KaHvStorage* storage, KaDbDatabase* db, const KaString& branch,
                       const KaHvCommitInfo& info);
    /// The same into a new repository file written to `stream`.
    static void import(KaStreamBuf* stream, KaDbDatabase* db, const KaString& branch,
                       const KaHvCommitInfo& info);
    /// Stores the objects changed since the last store as the next revision; `branch`, when not empty,
    /// is moved to it as well. With `objects`, only those are considered. Throws "File was not read
    /// from HV" for a database without revision state.
    static void commit(KaDbDatabase* db, const KaHvCommitInfo& info, const KaString& branch,
                       KaHvDigest* mergeCommit, const KaArray<KaDbObjectId>* objects);

    /// A new database of the tip of `label`, whose commits advance `branch`. Without `partial`, every
    /// object is loaded before it returns. Throws "Missing branch: " and the label for a missing label.
    static KaSmartPtr<KaDbDatabase> checkout(KaHvStorage* storage, KaDbHostAppServices* services,
                                             const KaString& branch, const KaString& label, bool partial);
    /// The same into `db`: the handles of the revision get lazy objects, other objects stay.
    static void checkout(KaDbDatabase* db, KaHvStorage* storage, KaDbHostAppServices* services,
                         const KaString& branch, const KaString& label, bool partial);

    /// The same from a repository file in `stream`.
    static KaSmartPtr<KaDbDatabase> checkout(KaStreamBuf* stream, KaDbHostAppServices* services,
                                             const KaString& branch, const KaString& label, bool partial);
    static void checkout(KaDbDatabase* db, KaStreamBuf* stream, KaDbHostAppServices* services,
                         const KaString& branch, const KaString& label, bool partial);

    /// Moves `db` to the tip of `name` (empty: its label), or to `revision` when given, rewriting the
    /// objects that differ; `branch` (empty: `name`) is what later commits advance. Throws "Database has
    /// local changes" unless `force`.
    static void switchBranch(KaDbDatabase* db, const KaString& name, const KaString& branch,
                             KaHvDigest* revision, bool force);

    /// Brings the changes of `branch` (empty: the database's label) since the common ancestor into
    /// `db` as unsaved changes, appending to `conflicts` every handle that both sides changed, ascending.
    /// When one side contains the other, only a label moves (none with `keepLabels`) and it answers
    /// false. Throws "File was not read from HV", "Invalid target branch", "Current branch is not
    /// related to target", and `eInvalidInput` for a policy it does not know.
    static bool merge(KaDbDatabase* db, KaArray<KaDbHandle>& conflicts, KaHvMergePolicy policy,
                      const KaString& branch, bool keepLabels);

    /// The commits that lead from `from` to `to` as a patch stream: every ancestor of `to` that `from`
    /// lacks, each after its parents and `to` last, with the blobs that differ from the entry before.
    /// Answers a memory stream positioned at its end. Reads only, and takes no lock. Throws "Unrelated
    /// revisions!" and "First revision must be an ancestor of a second!".
    static KaSmartPtr<KaStreamBuf> makePatch(KaHvStorage* storage, const KaHvDigest& from,
                                             const KaHvDigest& to);
    /// Stores the commits of a patch, read from the stream's position, checking every blob against its
    /// digest, and moves `branch` from the patch's base to its last commit once every commit, its parents,
    /// maps, header, class map and objects are held. Throws "Unsupported patch version", "Invalid
    /// branch", "Branch <name>is ahead of this patch", "CRC error", and `eInvalidInput` or `eEndOfFile` on
    /// a damaged or incomplete patch; blobs stored before a failure stay, the label does not move.
    static void applyPatch(KaHvStorage* storage, KaStreamBuf* patch, const KaString& branch);

    /// Rewrites the history of every label so that older blobs become differences against newer ones,
    /// no chain deeper than `maxDepth` (at 0 an object still becomes one difference) nor than 32767, the
    /// deepest a depth marker holds, under the storage's exclusive lock; then vacuums the storage.
    /// `verify` has each difference applied back before it is kept.
    static void compressRevisionData(KaHvStorage* storage, unsigned short maxDepth, bool verify);
    /// The same for the storage of `db`, with verification. A repository file is written anew beside
    /// itself, holding only what a label or `db` can reach, and renamed over the old one; `db` then reads
    /// from the new file, and no other thread may load its objects meanwhile. Without revision state
    /// nothing happens; a repository without a file name throws `eInvalidInput`.
    static void compressRevisionData(KaDbDatabase* db, unsigned short maxDepth, bool verify);

    /// The ids changed since the last store: edited and new objects, and erased ones that the revision
    /// holds; lazy ids are not changes. Throws "File was not read from HV" without revision state.
    static KaArray<KaDbObjectId> getLocalChanges(KaDbDatabase* db);
    /// The revision state of `db`, or null; with both, `branch` receives the branch its commits advance.
    static KaHvStorageInfo* getDatabaseStorage2(KaDbDatabase* db, KaString* branch);
    /// The storage `db` reads from: its outside storage, else its repository file's reader, else null.
    static KaHvStorage* getDatabaseStorage(KaDbDatabase* db, KaString* branch);
    static void getBranchList(KaHvStorage* storage, KaHvBranchMap& branches);
    static void getBranchList(KaDbDatabase* db, KaHvBranchMap& branches);
    /// Creates or moves a label. For a database of a repository file the label is saved to the file at
    /// once; a save refused or failed leaves the labels as they were.
    static void resetBranch(KaHvStorage* storage, const KaString& name, const KaHvDigest& digest);
    static void resetBranch(KaDbDatabase* db, const KaString& name, const KaHvDigest& digest);
    /// The information of the commit stored under `commit`; a missing or damaged one throws.
    static KaHvCommitInfo getCommitInfo(KaHvStorage* storage, const KaHvDigest& commit);
    static KaHvCommitInfo getCommitInfo(KaDbDatabase* db, const KaHvDigest& commit);
    /// The tip of the label `name`, and with `info` its commit information. Throws "No such branch: "
    /// and the name for a missing label.
    static void getBranchTip(KaHvStorage* storage, const KaString& name, KaHvDigest& tip,
                             KaHvCommitInfo* info);
    static void getBranchTip(KaDbDatabase* db, const KaString& name, KaHvDigest& tip, KaHvCommitInfo* info);
    /// A storage of the class `className` (empty: "KaHvStorage", and then null when there is none),
    /// loading `moduleName` (empty: the module named like the class) first, opened at `path`. A class
    /// that cannot be created throws code 26.
    static KaSmartPtr<KaHvStorage> open(const KaString& path, const KaString& className,
                                        const KaString& moduleName);
    /// Writes the drawing as the host's DWG form, or as DXF with `precision` digits; the database
    /// keeps its filer controller.
    static void exportDwg(KaDbDatabase* db, KaStreamBuf* stream, KaDb::DwgVersion version, bool flag);
    static void exportDxf(KaDbDatabase* db, KaStreamBuf* stream, KaDb::DwgVersion version, bool flag,
                          int precision);

    /// The import worker: stores `db` through `writer`, then binds it to a new revision state whose
    /// storage is `writer` and makes `controller` its filer controller. The storages call it.
    static void import(KaHvWriter* writer, KaDbDatabase* db, const KaString& branch,
                       const KaHvCommitInfo& info, KaDbFilerController* controller);
    /// The commit worker. With `schemes`, the schemes list already stored for the commit; without, the
    /// loaded schemes are compared with the revision's and stored when they differ. When the schemes
    /// differ from the revision's, every object is stored again, converted to the loaded schemes.
    static void commit(KaDbFilerController* controller, KaHvWriter* writer, KaDbDatabase* db,
                       const KaHvCommitInfo& info, const KaString& branch, KaHvDigest* mergeCommit,
                       const KaArray<KaDbObjectId>* objects, const KaHvDigest* schemes);
};

/// Appends to `ids` every loaded object of `db` changed since its last store or load. Throws "File was
/// not read from HV" unless the database's filer controller is the module's.
void getModifiededObjects(KaSmartPtr<KaDbDatabase> db, KaArray<KaDbObjectId>& ids);
/// Opens, and so loads, every object of `changes` that changed (kind 3).
void loadLocalModifiedObjects(KaDbDatabase* db, KaHvChanges& changes);
