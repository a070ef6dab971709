#pragma once

#include "host/root/KaStreamBuf.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace ACIS {

/// The bytes of a model being read: a bounded cursor over the rest of a host stream, loaded once. Every
/// byte is read through it; a read past the end throws the host's `eEndOfFile`. When it is destroyed the
/// host stream is left just after the bytes consumed.
///
/// In text mode the number readers read SAT words, in binary mode little-endian values.
class AUXStreamBufKAIn {
public:
    enum StreamMode { kText = 0, kBinary = 1 };

    /// Takes the bytes from the stream's position to its end; a memory stream is read in place. The
    /// stream must outlive the reader and not be written while it reads.
    explicit AUXStreamBufKAIn(KaStreamBuf* stream);
    /// Over bytes of the caller's, which must outlive it.
    explicit AUXStreamBufKAIn(std::string_view bytes);
    AUXStreamBufKAIn(const AUXStreamBufKAIn&) = delete;
    AUXStreamBufKAIn& operator=(const AUXStreamBufKAIn&) = delete;
    ~AUXStreamBufKAIn();

    std::int64_t tell() const { return static_cast<std::int64_t>(pos_); }
    /// Moves to an absolute position within the bytes; throws `eEndOfFile` outside them.
    void seek(std::int64_t position);
    std::size_t bytesLeft() const { return bytes_.size() - pos_; }

    StreamMode streamMode() const { return mode_; }
    StreamMode setStreamMode(StreamMode mode)
    {
        const StreamMode previous = mode_;
        mode_ = mode;
        return previous;
    }

    void rdBytes(void* buffer, std::size_t count);
    /// The next `count` bytes, consumed.
    std::string_view rdView(std::size_t count);
    std::uint8_t rdUChar();
    /// The next byte, or -1 at the end; not consumed.
    int peek() const { return pos_ < bytes_.size() ? static_cast<std::uint8_t>(bytes_[pos_]) : -1; }
    void unget() { --pos_; }

    std::int32_t rdLongB() { return loadFixed<std::int32_t>(); }
    std::int64_t rdInt64B() { return loadFixed<std::int64_t>(); }
    /// Infinities and NaN read as 0; every other value as stored.
    double rdDoubleB();

    static bool isSeparator(int byte) { return byte < 33 || byte == 127; }
    /// Skips separators; the first other byte stays unread.
    void skipSpaces();
    /// Skips separators, then takes bytes up to the next separator, which is consumed. A word of
    /// `limit` bytes or more throws `eInvalidData`; the end of the bytes ends a word.
    std::string_view rdWord(std::size_t limit);
    /// As `rdWord`, but the separator stays unread and nothing is skipped first.
    std::string_view rdWordInPlace(std::size_t limit);

    std::int64_t rdInt64T();
    double rdDoubleT();
    /// A text number kept to its low 32 bits.
    std::int32_t rdLongT() { return static_cast<std::int32_t>(rdInt64T()); }

    // The numbers in the form of the mode.
    std::int32_t rdLong() { return mode_ == kBinary ? rdLongB() : rdLongT(); }
    std::int64_t rdInt64() { return mode_ == kBinary ? rdInt64B() : rdInt64T(); }
    double rdDouble() { return mode_ == kBinary ? rdDoubleB() : rdDoubleT(); }
    char rdChar() { return static_cast<char>(rdUChar()); }
    /// Two bytes, low byte first, in binary mode only: false, with nothing read, in text mode.
    bool rdUShort(std::uint16_t& value)
    {
        if (mode_ != kBinary)
            return false;
        value = loadFixed<std::uint16_t>();
        return true;
    }
    /// Skips separators and answers the first other byte, consumed.
    std::uint8_t skipSpacesNoSeek()
    {
        skipSpaces();
        return rdUChar();
    }

private:
    template <class T>
    T loadFixed()
    {
        std::uint8_t raw[sizeof(T)];
        rdBytes(raw, sizeof raw);
        return halvex::loadLittle<T>(raw);
    }

    KaStreamBuf* stream_ = nullptr;
    std::uint64_t origin_ = 0;
    std::string owned_;
    std::string_view bytes_;
    std::size_t pos_ = 0;
    StreamMode mode_ = kBinary;
};

/// The bytes of a model being written, collected in memory. `flush` hands them to the host stream (the
/// destructor does so too, ignoring failures), so that a write can take back what it wrote since a mark.
class AUXStreamBufKAOut {
public:
    /// Without a stream the bytes only collect, as for the text blocks of SAB.
    explicit AUXStreamBufKAOut(KaStreamBuf* stream = nullptr) : stream_(stream) {}
    AUXStreamBufKAOut(const AUXStreamBufKAOut&) = delete;
    AUXStreamBufKAOut& operator=(const AUXStreamBufKAOut&) = delete;
    ~AUXStreamBufKAOut();

    std::int64_t tell() const { return static_cast<std::int64_t>(flushed_ + bytes_.size()); }
    /// Drops every byte written after `position`, which must not lie before the last flush.
    void truncate(std::int64_t position);

    void write(std::string_view bytes) { bytes_.append(bytes); }
    void wrChar(char c) { bytes_.push_back(c); }
    void wrUChar(std::uint8_t c) { bytes_.push_back(static_cast<char>(c)); }
    void wrLong(std::int64_t value) { storeFixed(static_cast<std::int32_t>(value)); }
    void wrUShort(std::uint16_t value) { storeFixed(value); }
    void wrDouble(double value) { storeFixed(value); }
    void wrInt64(std::int64_t value) { storeFixed(value); }
    /// Decimal, as "%ld".
    void wrDecimal(std::int64_t value);

    const std::string& text() const { return bytes_; }
    void clearText() { bytes_.clear(); }
    /// Passes what was collected to the host stream.
    void flush();
    /// Flushes once enough has collected; only where no roll-back mark is held.
    void flushIfFull()
    {
        if (bytes_.size() >= kFlushSize)
            flush();
    }

private:
    template <class T>
    void storeFixed(T value)
    {
        char raw[sizeof(T)];
        halvex::storeLittle(raw, value);
        bytes_.append(raw, sizeof raw);
    }

    static constexpr std::size_t kFlushSize = 1 << 16;

    KaStreamBuf* stream_;
    std::string bytes_;
    std::uint64_t flushed_ = 0;
};

} // namespace ACIS
