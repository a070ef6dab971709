#pragma once

#include "host/root/KaFileStream.h"

#include <memory>

namespace test {

/// While it lives, counts the system calls that change a file (write, truncate, sync, close, rename, folder
/// sync) and makes one of them fail as the system would: beneath the streams' buffers, where the bytes
/// really go. Streams opened under it fail nothing once it is gone. One thread.
class FailingServices : public KaSystemServices {
public:
    enum class Mode {
        /// Only that call fails, with EIO.
        Once,
        /// As a disk that fills up: that write is short (half of it reaches the file), and every later
        /// call fails, writes with ENOSPC.
        Crash,
    };

    FailingServices();
    FailingServices(const FailingServices&) = delete;
    FailingServices& operator=(const FailingServices&) = delete;
    ~FailingServices() override;

    /// Lets `calls` more calls pass, and fails the next.
    void failAfter(int calls, Mode mode = Mode::Once);
    void stopFailing() { failAfter(-1); }
    bool hasFailed() const;
    /// The kind of call that failed first: "write", "sync", "truncate", "close", "rename" or "folder sync".
    const char* failedCall() const;

    KaStreamBufPtr createFile(const KaString& path, KaFileAccess access, KaFileShare share,
                              KaFileCreation creation) override;
    void renameFile(const KaString& from, const KaString& to) override;
    void syncFolder(const KaString& path) override;

private:
    class Calls;

    KaSystemServices* previous_;
    std::shared_ptr<Calls> calls_;
};

} // namespace test
