#include "host/root/KaFileStream.h"

#include <algorithm>
#include <system_error>

#include <fcntl.h>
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

void kaThrowFileError(KaResult code, const KaString& path, int systemError)
{
    throw KaError(code, KaError(code).description() + L" " + path + L": " +
                            KaString(std::generic_category().message(systemError)));
}

KaFileStream::KaFileStream(const KaString& path, KaFileAccess access, KaFileCreation creation)
    : path_(path), writable_(access != kFileRead)
{
    if (path.find(L'\0') != KaString::npos)
        kaThrowFileError(eCannotOpenFile, path, EINVAL);
    descriptor_ = open(path.toUtf8().c_str(), openFlags(access, creation), DEFFILEMODE);
    if (descriptor_ < 0)
        kaThrowFileError(eCannotOpenFile, path, errno);
    struct stat status {};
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
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

void KaFileStream::readAt(std::uint64_t position, void* buffer, std::size_t count) const
{
    requireRange(position, count);
    auto* out = static_cast<std::uint8_t*>(buffer);
    const std::uint64_t end = position + count;
    if (pending_.bytes.empty())
        return readFile(position, out, count);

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
        std::vector<std::uint8_t> bytes = std::exchange(readAhead_.bytes, {});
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
    if (position_ != pending_.end() || pending_.bytes.size() + count > kBufferSize) {
        flush();
        pending_.start = position_;
    }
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
    pending_.bytes.resize(std::clamp(position_, pending_.start, pending_.end()) - pending_.start);
    flush();
    if (ftruncate(descriptor_, static_cast<off_t>(position_)) != 0)
        kaThrowFileError(eFileWriteError, path_, errno);
    length_ = position_;
}

void KaFileStream::sync()
{
    flush();
    if (fdatasync(descriptor_) != 0)
        kaThrowFileError(eFileWriteError, path_, errno);
}

void KaFileStream::close()
{
    if (descriptor_ < 0)
        return;
    flush();
    if (::close(std::exchange(descriptor_, -1)) != 0)
        kaThrowFileError(eFileWriteError, path_, errno);
}

void KaFileStream::readFile(std::uint64_t position, std::uint8_t* buffer, std::size_t count) const
{
    for (std::size_t done = 0; done < count;) {
        const ssize_t result =
            pread(descriptor_, buffer + done, count - done, static_cast<off_t>(position + done));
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
        const ssize_t result =
            pwrite(descriptor_, buffer + done, count - done, static_cast<off_t>(position + done));
        if (result > 0)
            done += result;
        else if (result == 0 || errno != EINTR)
            kaThrowFileError(eFileWriteError, path_, result == 0 ? ENOSPC : errno);
    }
}

void KaFileStream::flush()
{
    writeFile(pending_.start, pending_.bytes.data(), pending_.bytes.size());
    pending_.bytes.clear();
}
