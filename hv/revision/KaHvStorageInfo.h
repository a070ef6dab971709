#pragma once

#include "hv/revision/KaHvHandleMap.h"
#include "hv/revision/KaHvReaderWriter.h"
#include "hv/revision/KaHvRepositoryIndexes.h"

class KaDbDatabase;
class KaHvDwgLoader;

/// The revision state of a database bound to a repository: where it was read from, the revision it
/// stands on and the branch its commits advance. Held by the database and by the operation running on it.
/// Reference-counted; it owns its indexes, loader and container stream. One operation at a time, as for
/// its database; loading threads only read the indexes, while nothing writes.
class KaHvStorageInfo : public KaRxObject {
public:
    KaHvStorageInfo();
    ~KaHvStorageInfo() override;

    /// The outside storage, through an adapter; null for a database of a repository file.
    KaSmartPtr<KaHvStorage> storage;
    KaHvHandleMap handleMap;
    KaHvDigest revision;
    KaString branch;
    KaString label;
    KaSmartPtr<KaStreamBuf> containerStream;
    KaSmartPtr<KaHvDwgLoader> containerLoader;
    KaHvObjectIndex objectIndex;
    KaHvDiffIndex diffIndex;
    KaHvBranchTable branchTable;

    /// Pointers to the three indexes, for the readers and writers of the repository file.
    KaHvRepositoryIndexes indexes() { return {&objectIndex, &diffIndex, &branchTable}; }
};

/// The revision state bound to `database`; null when it has none.
KaSmartPtr<KaHvStorageInfo> revisionStateOf(const KaDbDatabase* database);
/// As `revisionStateOf`, but a database without one throws "File was not read from HV".
KaSmartPtr<KaHvStorageInfo> requireRevisionState(const KaDbDatabase* database);
/// Binds `state` to `database`, releasing the state bound before.
void attachRevisionState(KaDbDatabase* database, const KaSmartPtr<KaHvStorageInfo>& state);

/// The reader of a database's revisions: an adapter over its outside storage, or the loader of its
/// repository file (the state's, else the database's filer controller, which must then be one: else
/// `KaError` with `eNotThatKindOfClass`). The caller holds a reference to the reader.
KaSmartPtr<KaHvReader> readerOf(KaDbDatabase* database, const KaHvStorageInfo& state);
