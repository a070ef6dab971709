#pragma once

#include "host/root/KaSystemServices.h"

#include <memory>

#include <sys/types.h>

/// The system calls through which a file stream hands bytes to its file. They answer as the system's
/// own do (-1 and `errno` on failure). A test replaces them to fail a call where the bytes really go.
/// Shared by the streams opened with them, and called on the thread that writes each stream.
class KaFileCalls {
public:
    virtual ~KaFileCalls();

    virtual ssize_t writeAt(int descriptor, const void* buffer, std::size_t count, std::uint64_t position);
    virtual int syncData(int descriptor);
    virtual int truncateTo(int descriptor, std::uint64_t length);
    /// Releases the descriptor also when it answers a failure.
    virtual int closeFile(int descriptor);
};

/// The system's own calls.
const std::shared_ptr<KaFileCalls>& kaSystemFileCalls();

/// The buffered file behind the default `KaSystemServices::createFile`.
///
/// A failure throws `eFileReadError` or `eFileWriteError`. A write that fails drops the bytes it held, so
/// nothing of it reaches the file later, and the length is again the file's own.
class KaFileStream final : public KaStreamBuf {
public:
    KaFileStream(const KaString& path, KaFileAccess access, KaFileCreation creation,
                 std::shared_ptr<KaFileCalls> calls = kaSystemFileCalls());
    KaFileStream(const KaFileStream&) = delete;
    KaFileStream& operator=(const KaFileStream&) = delete;
    ~KaFileStream() override;

    /// As found on opening or taking the lock, and changed through this stream since.
    std::uint64_t length() const override { return length_; }
    void readAt(std::uint64_t position, void* buffer, std::size_t count) const override;
    void getBytes(void* buffer, std::size_t count) override;
    void putBytes(const void* buffer, std::size_t count) override;
    void truncate() override;
    KaString fileName() const override { return path_; }
    void sync() override;
    void close() override;
    /// Waits for the file's lock (`flock`), for which every other stream on the file, in this process or
    /// another, then waits in turn, and takes the file's length again. An exclusive lock of a file that
    /// has lost its name since it was opened (removed, or replaced by a rename) throws `eFileWriteError`
    /// and is not taken: nothing written to it would be found. An exclusive lock inside a shared one
    /// throws `eInvalidInput`.
    void lockExclusive() override;
    void lockShared() override;
    void unlock() noexcept override;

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
    void takeFileLength();
    void lock(bool exclusive);

    KaString path_;
    bool writable_;
    std::shared_ptr<KaFileCalls> calls_;
    int descriptor_ = -1;
    int lockDepth_ = 0;
    bool lockedExclusive_ = false;
    std::uint64_t length_ = 0;
    Window readAhead_;
    Window pending_;
};

/// Throws `code` with the path and the system's text for `systemError`.
[[noreturn]] void kaThrowFileError(KaResult code, const KaString& path, int systemError);
