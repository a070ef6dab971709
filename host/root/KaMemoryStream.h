#pragma once

#include "common/GrowingBlock.h"
#include "host/root/KaStreamBuf.h"

#include <span>
#include <vector>

/// A stream over one block of the caller's memory, which must outlive it. It cannot grow. Errors and
/// threads as for every stream.
class KaFlatMemStream : public KaStreamBuf {
public:
    static KaSmartPtr<KaFlatMemStream> createNew(void* memory, std::uint64_t size,
                                                 std::uint64_t position = 0);
    /// A stream that refuses writing.
    static KaSmartPtr<KaFlatMemStream> createNew(const void* memory, std::uint64_t size,
                                                 std::uint64_t position = 0);

    /// The whole content; valid until the next write.
    std::span<const std::uint8_t> bytes() const { return block_; }

    std::uint64_t length() const final { return block_.size(); }
    void readAt(std::uint64_t position, void* buffer, std::size_t count) const final;
    void putBytes(const void* buffer, std::size_t count) override;
    void truncate() override;

protected:
    std::span<std::uint8_t> block_;

private:
    bool readOnly_ = false;
};

/// A stream that owns its block, and grows. A growth that cannot be had throws `std::bad_alloc` and keeps
/// the content and the position.
class KaMemoryStream : public KaFlatMemStream {
public:
    /// A stream of `size` zero bytes.
    static KaSmartPtr<KaMemoryStream> createNew(std::uint64_t size = 0);
    /// A stream over `content`, which is moved in, not copied.
    static KaSmartPtr<KaMemoryStream> createNew(std::vector<std::uint8_t> content);

    explicit KaMemoryStream(std::vector<std::uint8_t> content = {});
    KaMemoryStream(const KaMemoryStream&) = delete;
    KaMemoryStream& operator=(const KaMemoryStream&) = delete;

    void putBytes(const void* buffer, std::size_t count) override;
    void truncate() override;

private:
    // The vector handed over holds the bytes until they outgrow it; then a block of our own does.
    std::vector<std::uint8_t> handed_;
    halvex::GrowingBlock grown_;
};

/// The host tells a paged memory stream from one that owns a flat block; here they are the same.
using KaFlatMemStreamManaged = KaMemoryStream;
