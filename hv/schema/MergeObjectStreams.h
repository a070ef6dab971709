#pragma once

#include "hv/module/KaHskFiler.h"
#include "hv/schema/KaHvBinarySchemaIteratorImpl.h"

class KaDbHostAppServices;

/// Merges two changed versions of an object's data stream with their common base: every value comes
/// from the first; an array that grew on both sides holds the first's elements, then the second's new
/// ones; a condition that a side entered under another tested value than the base is the first's, whole.
/// Streams of other classes, or filed without the undo-filer flag, and streams whose layouts
/// cannot be brought into step are answered with the first stream itself. The result is checked to walk
/// whole under its scheme before it is handed out. Errors of the filers and the walk pass through.
/// The streams stay the caller's; the result is a new stream, or `first` with one more reference. Each
/// merge keeps its own state; the loaded schemes it reads are guarded.
KaSmartPtr<KaStreamBuf> mergeObjectStreams(KaStreamBuf* first, KaStreamBuf* second, KaStreamBuf* base,
                                           KaDbHostAppServices* services, KaDbFilerController* controller);

/// The merged length of an array: the growth of both sides on the base, or the first's when either
/// side shrank; computed in T, wrapping in its width.
template <class T>
T mergeArrayLength(T first, T second, T base)
{
    if (second < base || first < base)
        return first;
    return T(first + second - base);
}

/// Reads, and with a target writes, the values of the iterator's current level and all nested in it.
void copySchemaFields(KaHvBinarySchemaIteratorImpl& iterator, KaDwgR21FileSplitStream& source,
                      KaDwgR21FileSplitStream* target);
/// Passes an object's extended data, as their scheme lays them out, from where `filer` stands; the
/// caller keeps ids in the data part while it does.
void skipExtendedData(KaDwgR21FileSplitStream& filer, KaDbHostAppServices* services = nullptr);
/// Whether a whole object data stream walks under the loaded schemes and its values fill its data.
bool walksWhole(KaStreamBuf& stream, KaDbHostAppServices* services);
