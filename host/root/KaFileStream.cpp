/*
 * Reads and writes a file through a descriptor, with two buffers of up to 64 KiB: bytes read
 * ahead, and pending bytes not yet written. `putBytes` gathers adjoining writes, and `flush` sends
 * them out before a sync, a truncation, a change of lock or a close. Reads lay the pending bytes
 * over what the file holds, so the stream sees its own writes at once. Writing, truncating and
 * taking a lock empty the read-ahead, whose bytes may then be out of date. Locks nest by a count,
 * and only the outermost pair reaches the system.
 */
#include "host/root/KaFileStream.h"

#include <algorithm>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kBufferSize = 1 << 16;

int openFlags(KaFileAccess access, KaFileCreation creation)
{
    // Without O_NONBLOCK, opening a pipe would wait for its other end before it can be refused.
    const int flags = O_CLOEXEC | O_NONBLOCK |
                      (access == kFileRead    ? O_RDONLY
                       : access == kFileWrite ? O_WRONLY
                                              : O_RDWR);
    switch (creation) {
    case kCreateNew: return flags | O_CREAT | O_EXCL;
    case kCreateAlways: return flags | O_CREAT | O_TRUNC;
    case kOpenAlways: return flags | O_CREAT;
    case kOpenExisting: break;
    }
    return flags;
}

} // namespace

KaFileCalls::~KaFileCalls() = default;

ssize_t KaFileCalls::writeAt(int descriptor, const void* buffer, std::size_t count, std::uint64_t position)
{
    return pwrite(descriptor, buffer, count, static_cast<off_t>(position));
}

int KaFileCalls::syncData(int descriptor)
{
    return fdatasync(descriptor);
}

int KaFileCalls::truncateTo(int descriptor, std::uint64_t length)
{
    return ftruncate(descriptor, static_cast<off_t>(length));
}

int KaFileCalls::closeFile(int descriptor)
{
    return ::close(descriptor);
}

const std::shared_ptr<KaFileCalls>& kaSystemFileCalls()
{
    static const auto calls = std::make_shared<KaFileCalls>();
    return calls;
}

// The message joins the code's text, the path and the system's reason, as in "Cannot open file
// /a/b: No such file or directory". Pass `errno` before another call can change it.
void kaThrowFileError(KaResult code, const KaString& path, int systemError)
{
    throw KaError(code, KaError(code).description() + L" " + path + L": " +
                            KaString(std::generic_category().message(systemError)));
}

KaFileStream::KaFileStream(const KaString& path, KaFileAccess access, KaFileCreation creation,
                           std::shared_ptr<KaFileCalls> calls)
    : path_(path), writable_(access != kFileRead), calls_(std::move(calls))
{
    // `c_str` would end at an embedded null character, and a file with a shorter name would be
    // opened.
    if (path.find(L'\0') != KaString::npos)
        kaThrowFileError(eCannotOpenFile, path, EINVAL);
    descriptor_ = open(path.toUtf8().c_str(), openFlags(access, creation), DEFFILEMODE);
    if (descriptor_ < 0)
        kaThrowFileError(eCannotOpenFile, path, errno);
    struct stat status {};
    // The destructor does not run for a constructor that throws, so the descriptor is closed here.
    if (fstat(descriptor_, &status) != 0 || S_ISDIR(status.st_mode) || S_ISFIFO(status.st_mode)) {
        ::close(descriptor_);
        kaThrowFileError(eCannotOpenFile, path, S_ISDIR(status.st_mode) ? EISDIR : ESPIPE);
    }
    length_ = status.st_size;
}

KaFileStream::~KaFileStream()
{
    try {
        close();
    } catch (const KaError&) {
        // Only `close` can report it.
    }
    // Still open only when the flush inside `close` threw; the descriptor must not leak then.
    if (descriptor_ >= 0)
        calls_->closeFile(descriptor_);
}

void KaFileStream::readAt(std::uint64_t position, void* buffer, std::size_t count) const
{
    requireRange(position, count);
    auto* out = static_cast<std::uint8_t*>(buffer);
    const std::uint64_t end = position + count;
    if (pending_.bytes.empty())
        return readFile(position, out, count);

    // Splits the range into file, pending and file again; parts may be empty. With 100 to 150
    // pending, a read of 80 to 200 takes 20 bytes from the file, 50 from the buffer and 50 from
    // the file. A read of 0 to 50 clamps both bounds to 50 and comes wholly from the file.
    const std::uint64_t first = std::clamp(pending_.start, position, end);
    const std::uint64_t last = std::clamp(pending_.end(), position, end);
    readFile(position, out, first - position);
    if (first < last)
        std::copy_n(&pending_.bytes[first - pending_.start], last - first, out + (first - position));
    readFile(last, out + (last - position), end - last);
}

void KaFileStream::getBytes(void* buffer, std::size_t count)
{
    if (count == 0 || count >= kBufferSize)
        return KaStreamBuf::getBytes(buffer, count);

    if (position_ < readAhead_.start || position_ + count > readAhead_.end()) {
        requireRange(position_, count);
        // Taking the bytes out reuses their room and leaves the window empty, so a read that
        // throws leaves no half-filled window behind.
        std::vector<std::uint8_t> bytes = std::exchange(readAhead_.bytes, {});
        // The window ends with the file: at position 100000 of 120000 bytes it holds 20000.
        bytes.resize(std::min<std::uint64_t>(kBufferSize, length_ - position_));
        readAt(position_, bytes.data(), bytes.size());
        readAhead_ = {position_, std::move(bytes)};
    }
    std::copy_n(&readAhead_.bytes[position_ - readAhead_.start], count, static_cast<std::uint8_t*>(buffer));
    position_ += count;
}

void KaFileStream::putBytes(const void* buffer, std::size_t count)
{
    if (!writable_ || descriptor_ < 0)
        kaThrowFileError(eFileWriteError, path_, EBADF);
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    readAhead_.bytes.clear();
    // Pending bytes are one unbroken run. A write elsewhere, or one that would overfill the
    // buffer, sends the run out and starts another: 60000 pending and 10000 new bytes exceed
    // 65536, so the 60000 go first.
    if (position_ != pending_.end() || pending_.bytes.size() + count > kBufferSize) {
        flush();
        pending_.start = position_;
    }
    // Such a count has always caused the flush above, so writing directly cannot overtake older
    // pending bytes.
    if (count > kBufferSize)
        writeFile(position_, bytes, count);
    else
        pending_.bytes.insert(pending_.bytes.end(), bytes, bytes + count);
    position_ += count;
    length_ = std::max(length_, position_);
}

void KaFileStream::truncate()
{
    readAhead_.bytes.clear();
    // Drops the pending bytes past the cut: with 100 to 150 pending, position 120 keeps 20 bytes,
    // position 90 none and position 200 all 50.
    pending_.bytes.resize(std::clamp(position_, pending_.start, pending_.end()) - pending_.start);
    flush();
    if (calls_->truncateTo(descriptor_, position_) != 0)
        kaThrowFileError(eFileWriteError, path_, errno);
    length_ = position_;
}

void KaFileStream::sync()
{
    flush();
    if (calls_->syncData(descriptor_) != 0)
        kaThrowFileError(eFileWriteError, path_, errno);
}

void KaFileStream::close()
{
    if (descriptor_ < 0)
        return;
    flush();
    lockDepth_ = 0; // closing drops the lock
    // The descriptor is given up before the result is known, so a failed close is not repeated on
    // a number that may by then belong to another file.
    if (calls_->closeFile(std::exchange(descriptor_, -1)) != 0)
        kaThrowFileError(eFileWriteError, path_, errno);
}

void KaFileStream::lockExclusive()
{
    lock(true);
}

void KaFileStream::lockShared()
{
    lock(false);
}

void KaFileStream::lock(bool exclusive)
{
    const KaResult failure = exclusive ? eFileWriteError : eFileReadError;
    if (descriptor_ < 0)
        kaThrowFileError(failure, path_, EBADF);
    // A nested lock is only counted. A shared lock inside an exclusive one makes the depth 2, and
    // the file stays exclusively locked until the second `unlock`.
    if (lockDepth_ > 0) {
        if (exclusive && !lockedExclusive_)
            throw KaError(eInvalidInput, KaString(L"An exclusive lock inside a shared one: " + path_));
        ++lockDepth_;
        return;
    }
    // Pending bytes must be in the file before its size is taken as `length_` below.
    flush();
    while (flock(descriptor_, exclusive ? LOCK_EX : LOCK_SH) != 0)
        if (errno != EINTR)
            kaThrowFileError(failure, path_, errno);
    // Another writer may have changed the file while this stream waited, or replaced it under its name;
    // what this stream wrote into a file without a name would be lost.
    struct stat status {};
    const bool known = fstat(descriptor_, &status) == 0;
    // Saved because the `flock` that unlocks may overwrite `errno`.
    const int error = errno;
    if (!known || (exclusive && status.st_nlink == 0)) {
        flock(descriptor_, LOCK_UN);
        kaThrowFileError(failure, path_, known ? ENOENT : error);
    }
    lockDepth_ = 1;
    lockedExclusive_ = exclusive;
    readAhead_.bytes.clear();
    length_ = static_cast<std::uint64_t>(status.st_size);
}

void KaFileStream::unlock() noexcept
{
    // Without a lock this does nothing, and an inner unlock only lowers the count.
    if (lockDepth_ == 0 || --lockDepth_ > 0)
        return;
    try {
        // Written while the lock is still held, so that the next holder finds these bytes in the
        // file.
        flush();
    } catch (const KaError&) {
        // Dropped, as every failed write; the save that wrote them has already failed or will.
    }
    flock(descriptor_, LOCK_UN);
}

void KaFileStream::takeFileLength()
{
    struct stat status {};
    if (fstat(descriptor_, &status) != 0)
        kaThrowFileError(eFileReadError, path_, errno);
    length_ = static_cast<std::uint64_t>(status.st_size);
}

void KaFileStream::readFile(std::uint64_t position, std::uint8_t* buffer, std::size_t count) const
{
    for (std::size_t done = 0; done < count;) {
        const ssize_t result =
            pread(descriptor_, buffer + done, count - done, static_cast<off_t>(position + done));
        // `pread` may deliver less than was asked, so the loop goes on from `done`. A result of 0
        // means that the file ends before the range does.
        if (result > 0)
            done += result;
        else if (result == 0)
            throw KaError(eEndOfFile);
        else if (errno != EINTR)
            kaThrowFileError(eFileReadError, path_, errno);
    }
}

void KaFileStream::writeFile(std::uint64_t position, const std::uint8_t* buffer, std::size_t count)
{
    for (std::size_t done = 0; done < count;) {
        const ssize_t result = calls_->writeAt(descriptor_, buffer + done, count - done, position + done);
        if (result > 0) {
            done += result;
        } else if (result == 0 || errno != EINTR) {
            // Kept before `takeFileLength`, whose own call may change `errno`. A write that takes
            // no bytes sets no error and is reported as a full disk.
            const int error = result == 0 ? ENOSPC : errno;
            // Part of the bytes may have reached the file; the stream answers for what it holds.
            try {
                takeFileLength();
            } catch (const KaError&) {
            }
            kaThrowFileError(eFileWriteError, path_, error);
        }
    }
}

void KaFileStream::flush()
{
    // Taken out first: bytes that fail to go are not tried again by a later flush.
    const std::vector<std::uint8_t> bytes = std::exchange(pending_.bytes, {});
    // With nothing pending the count is 0 and no system call is made, so flushing a read-only
    // stream does nothing.
    writeFile(pending_.start, bytes.data(), bytes.size());
}
