#pragma once

#include "host/root/KaStreamBuf.h"
#include "hv/module/KaHskFiler.h"

class KaDbObject;

/// Size of the split value in front of an object's data, and of the prefix of a difference record.
inline constexpr std::uint64_t kSplitValueSize = 8;
inline constexpr std::uint64_t kDiffPrefixSize = 21;
/// The longest text that a counted 8-bit string carries.
inline constexpr std::size_t kMaxStringABytes = 32767;

/// A new memory stream at position 0: the split value, then the object's class name, its undo-filer
/// flag, its extended data and its fields. Errors of the object's writing pass through.
KaSmartPtr<KaStreamBuf> kadbGetObjectDataStream(KaDbObject* object, KaDbFilerController* controller);

/// Opens `filer` over the data of `stream`, read into `buffer`, which must outlive the filer, and answers
/// the class name; the filer then stands at the undo-filer flag. With `withDiffPrefix`, the stream must
/// stand at its start and a difference record's prefix is skipped. A stream too short for its framing
/// throws `eInvalidInput`.
KaAnsiString initHvFiler(KaHskFiler& filer, KaBinaryData& buffer, KaStreamBuf* stream,
                         KaDbFilerController* controller, const bool& withDiffPrefix);
/// What `initHvFiler` does once it has read the stream: opens `filer` over object data already in
/// `buffer`, which must outlive it, behind their split value `split`, and answers the class name.
KaAnsiString openHvFiler(KaHskFiler& filer, const KaBinaryData& buffer, std::uint64_t split,
                         KaDbFilerController* controller);

/// The object of an object data stream, bound to `id` only once it is read whole; null when neither the
/// runtime nor the database's class map knows its class, or, on a loading thread, when the class does
/// not load on threads. `object`, when given, is what `id` holds; a stream of its class is read into it.
/// On null or an error, `id` keeps what it held, except a given object that was read into.
KaSmartPtr<KaDbObject> restoreObjectFromHvStream(KaStreamBuf* stream, KaDbObject* object, KaDbObjectId& id,
                                                 bool onLoadingThread, KaDbFilerController* controller);

/// A signed 16-bit count, then the bytes. The writer throws `eInvalidInput` for a text above 32767 bytes,
/// the reader for a negative count.
KaAnsiString rdStringA(KaStreamBuf& stream);
void wrStringA(const KaAnsiString& text, KaStreamBuf& stream);
