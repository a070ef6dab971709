#pragma once

#include "host/root/KaSystemServices.h"

namespace test {

/// While it lives, counts the calls that change a file (write, truncate, sync, close, rename) and makes
/// one of them throw `eFileWriteError`. It must outlive the streams opened under it.
class FailingServices : public KaSystemServices {
public:
    enum class Mode {
        /// Only that call fails.
        Once,
        /// As in a crash: half of that write reaches the file, and every later call fails.
        Crash,
    };

    FailingServices();
    FailingServices(const FailingServices&) = delete;
    FailingServices& operator=(const FailingServices&) = delete;
    ~FailingServices() override;

    /// Lets `calls` more calls pass, and fails the next.
    void failAfter(int calls, Mode mode = Mode::Once);
    void stopFailing() { failAfter(-1); }
    bool hasFailed() const { return failed_; }

    KaStreamBufPtr createFile(const KaString& path, KaFileAccess access, KaFileShare share,
                              KaFileCreation creation) override;
    void renameFile(const KaString& from, const KaString& to) override;

private:
    class Stream;

    void count();
    bool tearsNextCall() const { return callsLeft_ == 0 && mode_ == Mode::Crash && !failed_; }

    KaSystemServices* previous_;
    int callsLeft_ = -1;
    Mode mode_ = Mode::Once;
    bool failed_ = false;
};

} // namespace test
