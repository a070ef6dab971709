#pragma once

#include "host/root/KaRxObject.h"
#include "host/root/KaStreamBuf.h"

#include <cstdint>
#include <vector>

class KaDgElement;

/// Carries the fields of elements from one to another. An element writes its fields with
/// `dwgOutFields` and another reads them with `dwgInFields`; positions count the elements written.
/// The filer holds a reference to each element written, so what `readElement` answers lives as long as
/// the filer. Not thread-safe.
class KaDgFileFiler : public KaRxObject {
public:
    KA_DECLARE_CLASS(KaDgFileFiler);

    enum FilerType : int { kFileFiler = 0, kCopyFiler = 1 };
    enum SeekType : int { kSeekFromStart = 0, kSeekFromCurrent = 1, kSeekFromEnd = 2 };

    virtual FilerType filerType() const = 0;

    /// A position outside the written elements throws `KaError_InvalidIndex`.
    void seek(std::int64_t offset, SeekType from);
    std::size_t tell() const { return position_; }

    void writeElement(const KaDgElement& element);
    /// The element whose fields come next; null at the end.
    const KaDgElement* readElement();

private:
    std::vector<KaSmartPtr<const KaDgElement>> written_;
    std::size_t position_ = 0;
};

/// The filer that copies elements within one process. The fields travel as the elements that wrote
/// them, read when the reader asks, so the writer must not change in between; the stream is held for
/// the caller and is not written.
class KaDgCopyFiler : public KaDgFileFiler {
public:
    KA_DECLARE_CLASS(KaDgCopyFiler);
    KaDgCopyFiler() = default;
    explicit KaDgCopyFiler(KaSmartPtr<KaStreamBuf> stream) : stream_(std::move(stream)) {}

    FilerType filerType() const override { return kCopyFiler; }
    const KaSmartPtr<KaStreamBuf>& stream() const { return stream_; }

private:
    KaSmartPtr<KaStreamBuf> stream_;
};
