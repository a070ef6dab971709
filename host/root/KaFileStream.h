#pragma once

#include "host/root/KaSystemServices.h"

/// The buffered file behind the default `KaSystemServices::createFile`.
///
/// A failure throws `eFileReadError` or `eFileWriteError`. Bytes that could not be written stay pending,
/// so that no later `sync` or `close` succeeds without them, until `truncate` drops them.
class KaFileStream final : public KaStreamBuf {
public:
    KaFileStream(const KaString& path, KaFileAccess access, KaFileCreation creation);
    KaFileStream(const KaFileStream&) = delete;
    KaFileStream& operator=(const KaFileStream&) = delete;
    ~KaFileStream() override;

    /// As found on opening, and changed through this stream since.
    std::uint64_t length() const override { return length_; }
    void readAt(std::uint64_t position, void* buffer, std::size_t count) const override;
    void getBytes(void* buffer, std::size_t count) override;
    void putBytes(const void* buffer, std::size_t count) override;
    void truncate() override;
    KaString fileName() const override { return path_; }
    void sync() override;
    void close() override;

private:
    /// A run of the file's bytes held in memory.
    struct Window {
        std::uint64_t start = 0;
        std::vector<std::uint8_t> bytes;
        std::uint64_t end() const { return start + bytes.size(); }
    };

    void readFile(std::uint64_t position, std::uint8_t* buffer, std::size_t count) const;
    void writeFile(std::uint64_t position, const std::uint8_t* buffer, std::size_t count);
    void flush();

    KaString path_;
    bool writable_;
    int descriptor_ = -1;
    std::uint64_t length_ = 0;
    Window readAhead_;
    Window pending_;
};

/// Throws `code` with the path and the system's text for `systemError`.
[[noreturn]] void kaThrowFileError(KaResult code, const KaString& path, int systemError);
