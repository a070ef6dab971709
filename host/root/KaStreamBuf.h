#pragma once

#include "common/LittleEndian.h"
#include "host/root/KaRxObject.h"

#include <cstdint>
#include <vector>

/// A seekable stream of bytes. Writing overwrites what is at the position and extends the end.
///
/// A read or a seek past the end throws `eEndOfFile` and changes nothing. A stream belongs to one thread
/// at a time, but for `readAt`.
class KaStreamBuf : public KaRxObject {
public:
    enum SeekOrigin { kSeekFromStart, kSeekFromCurrent, kSeekFromEnd };

    virtual std::uint64_t length() const = 0;
    /// Reads without moving the position. Threads may do so together while none writes.
    virtual void readAt(std::uint64_t position, void* buffer, std::size_t count) const = 0;
    virtual void getBytes(void* buffer, std::size_t count);
    virtual void putBytes(const void* buffer, std::size_t count) = 0;
    /// Drops everything from the position on.
    virtual void truncate() = 0;

    /// Empty when the stream is not a file.
    virtual KaString fileName() const { return {}; }
    /// Makes what was written durable, or throws.
    virtual void sync() {}
    /// Hands what was written to the system, or throws. Releasing a file stream closes it too, but
    /// cannot report a failure.
    virtual void close() {}
    /// Holds the stream's exclusive lock against every other stream of the same file, waiting for it.
    /// `lockShared` waits only while another stream holds the lock exclusively, and keeps every other
    /// stream from taking it so until `unlock`, so that the file reads as a save left it. Nested calls are
    /// counted and keep the outermost lock until the last `unlock`; an exclusive lock is not taken inside a
    /// shared one. Streams that are not files have nothing to lock.
    virtual void lockExclusive() {}
    virtual void lockShared() {}
    virtual void unlock() noexcept {}

    virtual std::uint64_t tell() const { return position_; }
    /// Answers the new position.
    virtual std::uint64_t seek(std::int64_t offset, SeekOrigin origin = kSeekFromStart);
    void rewind() { seek(0); }
    std::uint64_t bytesLeft() const;
    bool isEof() const { return bytesLeft() == 0; }

    std::uint8_t getByte() { return get<std::uint8_t>(); }
    void putByte(std::uint8_t value) { put(value); }

    /// A little-endian number.
    template <class T>
    T get()
    {
        std::uint8_t bytes[sizeof(T)];
        getBytes(bytes, sizeof bytes);
        return halvex::loadLittle<T>(bytes);
    }

    template <class T>
    void put(T value)
    {
        std::uint8_t bytes[sizeof(T)];
        halvex::storeLittle(bytes, value);
        putBytes(bytes, sizeof bytes);
    }

    /// The next `count` bytes. The count is checked before anything is allocated.
    std::vector<std::uint8_t> getVector(std::uint64_t count);

    /// Writes the bytes from `start` to `end` to `destination` and leaves the position at `end`. With both
    /// 0, the whole stream.
    void copyDataTo(KaStreamBuf* destination, std::uint64_t start = 0, std::uint64_t end = 0);

protected:
    /// Throws `eEndOfFile` unless the stream holds these bytes.
    void requireRange(std::uint64_t position, std::uint64_t count) const;

    std::uint64_t position_ = 0;
};

using KaStreamBufPtr = KaSmartPtr<KaStreamBuf>;

/// Holds a stream's lock for a scope.
class KaStreamLock {
public:
    enum Kind { kExclusive, kShared };

    explicit KaStreamLock(KaStreamBuf& stream, Kind kind = kExclusive) : stream_(stream)
    {
        if (kind == kShared)
            stream.lockShared();
        else
            stream.lockExclusive();
    }
    ~KaStreamLock() { stream_.unlock(); }
    KaStreamLock(const KaStreamLock&) = delete;
    KaStreamLock& operator=(const KaStreamLock&) = delete;

private:
    KaStreamBuf& stream_;
};
