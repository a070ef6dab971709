#pragma once

#include "hv/revision/KaHvStorage.h"

#include <functional>

/// What a storage holds under a key: its whole blob, and its difference record. Either answers null for
/// a key it does not hold.
struct KaHvStoredKinds {
    std::function<KaSmartPtr<KaStreamBuf>(const KaHvDigest&)> wholeBlob;
    std::function<KaSmartPtr<KaStreamBuf>(const KaHvDigest&)> differenceRecord;
};

/// The blob under `digest`, rebuilt through the chain of difference records down to a whole blob, at
/// position 0; null when the key is neither stored nor described. The storages' own `read`.
///
/// Every rebuilt link must match its key: a field-level record is applied as an object stream, a header
/// and a class map in turn until one does, under the loaded schemes and then, when a `repository` is
/// given, under each scheme set its revisions were stored under. A chain that loops, is longer than
/// any compression makes, or rebuilds a blob that matches no way throws `eInvalidInput`.
KaSmartPtr<KaStreamBuf> expandStoredBlob(const KaHvStoredKinds& kinds, const KaHvDigest& digest,
                                         KaHvStorage* repository = nullptr);

/// The blob under `digest` at position 0, checked against its key: a blob that is not stored, or whose
/// content has another digest, throws `eInvalidInput`. Every reading of the revision operations goes
/// through here, so that a damaged repository never reaches a parser.
KaSmartPtr<KaStreamBuf> readChecked(KaHvStorage& storage, const KaHvDigest& digest,
                                    KaHvThreadContext* context);

/// Whether the whole content of `stream` has `digest`; the stream is left at 0.
bool hasDigest(KaStreamBuf& stream, const KaHvDigest& digest);
