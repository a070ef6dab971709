#pragma once

#include "host/root/KaRxObject.h"
#include "host/root/KaString.h"
#include "hv/schema/KaHvDigest.h"

#include <map>

/// A storage's own per-thread read state; what it holds is the storage's business.
struct KaHvThreadContext;

/// Every label of a storage, by name.
using KaHvBranchMap = std::map<KaString, KaHvDigest>;

/// A content-addressed blob store: blobs keyed by their digest, labels naming commit digests, and
/// difference records standing for blobs.
///
/// Every writing operation, and the reading of a checkout, runs between `getExclusiveLock` and
/// `releaseExclusiveLock`. Reads may run on several loading threads at once, each with its own thread
/// context; nothing else is called concurrently.
class KaHvStorage : public KaRxObject {
public:
    /// Binds the storage to its location, creating it when it does not exist. Throws on failure.
    virtual void open(const KaString& path) = 0;
    /// The location given to `open`.
    virtual KaString path() const = 0;

    /// The whole blob, positioned at 0, also when it is kept only as a difference record. A key that is
    /// not stored gives null or an empty stream. `context` is null except on loading threads.
    virtual KaSmartPtr<KaStreamBuf> read(const KaHvDigest& digest, KaHvThreadContext* context) = 0;
    /// True and the label's digest; false leaves `digest` as it was.
    virtual bool getLabel(const KaString& name, KaHvDigest& digest) = 0;

    /// Stores the stream's whole content, whatever its position, and answers its digest in `digest`. The
    /// stream is left at 0. Content already stored adds nothing.
    virtual void write(KaStreamBuf* stream, KaHvDigest& digest) = 0;
    /// Creates or moves a label; true when stored.
    virtual bool setLabel(const KaString& name, const KaHvDigest& digest) = 0;

    /// One per loading procedure; may be null. Freed with `deleteThreadContext`.
    virtual KaHvThreadContext* createThreadContext() = 0;
    virtual void deleteThreadContext(KaHvThreadContext* context) = 0;

    virtual void getExclusiveLock() = 0;
    virtual void releaseExclusiveLock() = 0;

    /// Puts every label into `branches`, overwriting entries of the same name.
    virtual void getBranchList(KaHvBranchMap& branches) = 0;

    /// The difference record stored for a key, at position 0, or null.
    virtual KaSmartPtr<KaStreamBuf> getDiff(const KaHvDigest& digest) = 0;
    /// Stores a difference record for a key; `read` of the key then expands it. The record is left at 0.
    virtual void writeDiff(const KaHvDigest& digest, KaStreamBuf* record) = 0;

    /// Drops the whole blob of a key that is now stored as a difference.
    virtual void deleteKey(const KaHvDigest& digest) = 0;
    /// Reclaims freed space; called once at the end of a compression.
    virtual void vacuum() = 0;
};

using KaHvStoragePtr = KaSmartPtr<KaHvStorage>;
