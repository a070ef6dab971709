#pragma once

#include "host/drawing/KaDbHandle.h"
#include "hv/revision/KaHvRevisionTypes.h"
#include "hv/revision/KaHvStorage.h"

#include <map>

/// The digest of the stored object stream of every object of a revision, by handle. A plain value,
/// owned by the revision state or the caller; one thread at a time.
class KaHvHandleMap : public std::map<KaDbHandle, KaHvDigest> {
public:
    /// The blob: a signed 64-bit count, then each handle and digest in ascending handle order.
    void write(KaStreamBuf& stream) const;
    /// Stores the blob and answers its key.
    void write(KaHvStorage& storage, KaHvDigest& digest) const;

    /// Sets the entries of a blob, replacing those of the same handle and keeping the others. Throws
    /// `eInvalidInput` or `eEndOfFile` on a damaged blob.
    void read(KaStreamBuf& stream);
    /// The same of the blob stored under `digest`; a blob that is not stored throws `eInvalidInput`.
    void read(KaHvStorage& storage, const KaHvDigest& digest);
};

/// Adds to `changes` (without clearing it) what changed from `oldMap` to `newMap`; with `skipRemoved`,
/// handles only in `oldMap` are left out.
void compareHandleMaps(const KaHvHandleMap& oldMap, const KaHvHandleMap& newMap, KaHvChanges& changes,
                       bool skipRemoved);
