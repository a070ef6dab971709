#pragma once

#include "host/root/KaArray.h"
#include "hv/revision/KaHvReaderWriter.h"

/// The schemes a revision was written under: a list blob naming one blob per scheme stream. Keeps no
/// state; reads the loaded schemes, which are guarded, and the storage under its own rules.
class HvSchemesDigestStorage {
public:
    /// Whether the whole stream is a schemes list; the stream is left after its count byte.
    static bool checkIsStorage(KaStreamBuf& stream);
    /// Appends the digests of a list to `schemeDigests`; an empty list empties it. The storage is not
    /// used.
    void read(KaHvStorage* storage, KaStreamBuf& stream);
    /// Reads the list stored under `digest`. A missing or damaged blob, or one that is no list, throws.
    void read(KaHvStorage& storage, const KaHvDigest& digest);
    /// The same digests, in any order; a null digest matches nothing.
    bool isSchemesIdentity(const KaArray<KaHvDigest>& other) const;

    /// Stores every loaded scheme and their list; answers the list's key.
    static void write(KaHvWriter& writer, KaHvDigest& digest);
    /// The key that `write` would answer, storing nothing.
    static void calculateSchemeDigest(KaHvDigest& digest);
    /// The listed scheme streams, checked; "Can't to get schemes array" for an empty list.
    KaArray<KaSmartPtr<KaStreamBuf>> getSchemesArray(KaHvStorage& storage) const;
    /// False, with the previous schemes list in `digest`, when `previousCommit` was written under the
    /// loaded schemes; true when they must be written again, also when its schemes blob is missing.
    static bool compareWithPreviousCommit(KaHvStorage& storage, KaHvDigest& digest,
                                          const KaHvDigest& previousCommit);

    KaHvDigest listDigest;
    KaArray<KaHvDigest> schemeDigests;
};
