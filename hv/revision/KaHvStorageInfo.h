#pragma once

#include "hv/revision/KaHvHandleMap.h"
#include "hv/revision/KaHvReaderWriter.h"

class KaDbDatabase;

/// Position of a difference record in a repository file, and the depth of its chain.
struct KaHvDiffIndexEntry {
    std::uint64_t position = 0;
    std::int16_t depth = 0;
};

/// A label of a repository file, and whether the current save has moved it.
struct KaHvBranchEntry {
    KaHvDigest digest;
    bool changed = false;
};

/// The revision state of a database bound to a repository: where it was read from, the revision it
/// stands on and the branch its commits advance. Held by the database and by the operation running on it.
class KaHvStorageInfo : public KaRxObject {
public:
    /// The outside storage, through an adapter; null for a database of a repository file.
    KaSmartPtr<KaHvStorage> storage;
    KaHvHandleMap handleMap;
    KaHvDigest revision;
    KaString branch;
    KaString label;
    KaSmartPtr<KaStreamBuf> containerStream;
    KaSmartPtr<KaHvReader> containerLoader;
    std::map<KaHvDigest, std::uint64_t> objectIndex;
    std::map<KaHvDigest, KaHvDiffIndexEntry> diffIndex;
    std::map<KaString, KaHvBranchEntry> branchTable;
};

/// The revision state bound to `database`; null when it has none.
KaSmartPtr<KaHvStorageInfo> revisionStateOf(const KaDbDatabase* database);
/// As `revisionStateOf`, but a database without one throws "File was not read from HV".
KaSmartPtr<KaHvStorageInfo> requireRevisionState(const KaDbDatabase* database);
/// Binds `state` to `database`, releasing the state bound before.
void attachRevisionState(KaDbDatabase* database, const KaSmartPtr<KaHvStorageInfo>& state);

/// The reader of a database's revisions: an adapter over its outside storage, or its filer controller
/// for a repository file (which must then be a reader).
KaSmartPtr<KaHvReader> readerOf(KaDbDatabase* database, const KaHvStorageInfo& state);
