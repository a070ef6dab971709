#include "tests/support/FailingServices.h"

namespace test {

class FailingServices::Stream : public KaStreamBuf {
public:
    Stream(FailingServices& services, KaStreamBufPtr file) : services_(services), file_(std::move(file)) {}

    std::uint64_t length() const override { return file_->length(); }
    std::uint64_t tell() const override { return file_->tell(); }
    std::uint64_t seek(std::int64_t offset, SeekOrigin origin) override
    {
        return file_->seek(offset, origin);
    }
    KaString fileName() const override { return file_->fileName(); }
    void readAt(std::uint64_t position, void* buffer, std::size_t count) const override
    {
        file_->readAt(position, buffer, count);
    }
    void getBytes(void* buffer, std::size_t count) override { file_->getBytes(buffer, count); }

    void putBytes(const void* buffer, std::size_t count) override
    {
        if (services_.tearsNextCall())
            file_->putBytes(buffer, count / 2);
        counted().putBytes(buffer, count);
    }

    void truncate() override { counted().truncate(); }
    void sync() override { counted().sync(); }
    void close() override { counted().close(); }

private:
    KaStreamBuf& counted()
    {
        services_.count();
        return *file_;
    }

    FailingServices& services_;
    KaStreamBufPtr file_;
};

FailingServices::FailingServices() : previous_(karxSetSystemServices(this)) {}

FailingServices::~FailingServices()
{
    karxSetSystemServices(previous_);
}

void FailingServices::failAfter(int calls, Mode mode)
{
    callsLeft_ = calls;
    mode_ = mode;
    failed_ = false;
}

KaStreamBufPtr FailingServices::createFile(const KaString& path, KaFileAccess access, KaFileShare share,
                                           KaFileCreation creation)
{
    return kaCreate<Stream>(*this, KaSystemServices::createFile(path, access, share, creation));
}

void FailingServices::renameFile(const KaString& from, const KaString& to)
{
    count();
    KaSystemServices::renameFile(from, to);
}

void FailingServices::count()
{
    const bool due = callsLeft_ >= 0 && callsLeft_-- == 0;
    if (due || (failed_ && mode_ == Mode::Crash)) {
        failed_ = true;
        throw KaError(eFileWriteError);
    }
}

} // namespace test
