/*
 * Puts a countdown between the file streams and the system calls that change files, and makes a
 * chosen call fail. FailingServices installs itself as the system services and hands each stream
 * it creates the same shared Calls object, so writes, syncs, renames and the rest use up one count
 * between them.
 */
#include "tests/support/FailingServices.h"

#include <cerrno>

namespace test {

class FailingServices::Calls : public KaFileCalls {
public:
    void failAfter(int calls, Mode mode)
    {
        callsLeft_ = calls;
        mode_ = mode;
        failed_ = false;
        failedCall_ = "";
    }
    bool hasFailed() const { return failed_; }
    const char* failedCall() const { return failedCall_; }

    /// Whether this call fails; sets `errno` when it does.
    bool fails(const char* call, int error = EIO)
    {
        // With 2, two calls pass and the third finds 0 and fails. The counter then stands at -1,
        // which switches the countdown off.
        const bool due = callsLeft_ >= 0 && callsLeft_-- == 0;
        // In Crash mode the first failure makes every later call that asks here fail too.
        if (due || (failed_ && mode_ == Mode::Crash)) {
            if (!failed_)
                failedCall_ = call;
            failed_ = true;
            errno = mode_ == Mode::Crash ? error : EIO;
            return true;
        }
        return false;
    }

    ssize_t writeAt(int descriptor, const void* buffer, std::size_t count, std::uint64_t position) override
    {
        // The short write is handled before fails, since it reports success for half the bytes: 10
        // become 5. A single byte cannot be halved and fails outright below.
        if (callsLeft_ == 0 && mode_ == Mode::Crash && !failed_ && count > 1) {
            failed_ = true;
            failedCall_ = "write";
            callsLeft_ = -1;
            return KaFileCalls::writeAt(descriptor, buffer, count / 2, position);
        }
        return fails("write", ENOSPC) ? -1 : KaFileCalls::writeAt(descriptor, buffer, count, position);
    }
    int syncData(int descriptor) override { return fails("sync") ? -1 : KaFileCalls::syncData(descriptor); }
    int truncateTo(int descriptor, std::uint64_t length) override
    {
        return fails("truncate") ? -1 : KaFileCalls::truncateTo(descriptor, length);
    }
    int closeFile(int descriptor) override
    {
        // The descriptor is really closed even when a failure is due, so none leaks. errno is set
        // again afterwards because the real close may change it.
        const bool failing = fails("close");
        const int result = KaFileCalls::closeFile(descriptor);
        if (failing)
            errno = EIO;
        return failing ? -1 : result;
    }

private:
    int callsLeft_ = -1;
    Mode mode_ = Mode::Once;
    bool failed_ = false;
    const char* failedCall_ = "";
};

FailingServices::FailingServices() : previous_(karxSetSystemServices(this)), calls_(std::make_shared<Calls>())
{}

FailingServices::~FailingServices()
{
    // Streams that are still open share this counter, so it is disarmed before the object goes.
    calls_->failAfter(-1, Mode::Once);
    // Nested objects must be destroyed in reverse order for the right services to return.
    karxSetSystemServices(previous_);
}

void FailingServices::failAfter(int calls, Mode mode)
{
    calls_->failAfter(calls, mode);
}

bool FailingServices::hasFailed() const
{
    return calls_->hasFailed();
}

const char* FailingServices::failedCall() const
{
    return calls_->failedCall();
}

KaStreamBufPtr FailingServices::createFile(const KaString& path, KaFileAccess access, KaFileShare,
                                           KaFileCreation creation)
{
    return kaCreate<KaFileStream>(path, access, creation, calls_);
}

void FailingServices::renameFile(const KaString& from, const KaString& to)
{
    // Thrown before the real rename, so both names stay as they were.
    if (calls_->fails("rename"))
        throw KaError(eFileWriteError);
    KaSystemServices::renameFile(from, to); // which syncs the folder through `syncFolder`
}

void FailingServices::syncFolder(const KaString& path)
{
    if (calls_->fails("folder sync"))
        throw KaError(eFileWriteError);
    KaSystemServices::syncFolder(path);
}

} // namespace test
