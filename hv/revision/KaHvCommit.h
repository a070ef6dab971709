#pragma once

#include "host/root/KaArray.h"
#include "host/root/KaStreamBuf.h"
#include "host/root/KaTimeStamp.h"
#include "hv/schema/KaHvDigest.h"

/// What the caller says about a commit, and its parents.
///
/// Copies share `parents` and `userData`, so copies of one commit are used from one thread at a time.
class KaHvCommitInfo {
public:
    KaHvCommitInfo();
    /// Copies the whole of `userData`, when given, into a private memory stream. Throws "User data size
    /// cannot exceed 2^31" for 2^31 bytes or more.
    KaHvCommitInfo(const KaString& textA, const KaString& textB, const KaTimeStamp& date,
                   KaStreamBuf* userData);

    KaTimeStamp date;
    KaString textB;
    KaString textA;
    KaArray<KaHvDigest> parents;
    KaSmartPtr<KaStreamBuf> userData;
};

/// A revision: the digests of the five blobs of a drawing state, and the commit information.
class KaHvCommit {
public:
    KaHvCommit();

    /// The commit record, at the stream's position.
    void write(KaStreamBuf& stream) const;
    /// Reads a commit record from the stream's position. Throws "Newer format version, please update the
    /// Halvex library" for a version of 1 or more, and `eInvalidInput` or `eEndOfFile` on a damaged
    /// record.
    void read(KaStreamBuf& stream);

    KaHvDigest handleMapDigest;
    KaHvDigest classesDigest;
    KaHvDigest headerDigest;
    KaHvDigest blocksDigest;
    KaHvDigest schemesDigest;
    KaHvCommitInfo info;
    std::int16_t formatVersion = 0;
};
