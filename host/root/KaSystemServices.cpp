/*
 * Implements the default file services on POSIX calls and keeps the process-wide pointer to the
 * services in use. Callers reach them through `karxSystemServices`, which prefers an installed
 * replacement. `renameFile` finishes with `syncFolder`, so that the new directory entry is durable
 * as well.
 */
#include "host/root/KaSystemServices.h"

#include "host/root/Installation.h"
#include "host/root/KaFileStream.h"

#include <cstdio>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<KaSystemServices*> installedServices = nullptr;

} // namespace

void KaSystemServices::syncFolder(const KaString& path)
{
    // The "." keeps the folder from being empty: "save.dat" has no parent path and gives ".",
    // while "a/b" gives "a/.".
    const std::filesystem::path folder = std::filesystem::path(path.toUtf8().c_str()).parent_path() / ".";
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return; // a folder may be writable without being readable
    // The error is saved before `close`, which may overwrite `errno`.
    const int error = fsync(descriptor) == 0 ? 0 : errno;
    close(descriptor);
    if (error != 0 && error != EINVAL) // EINVAL: the file system does not sync folders
        kaThrowFileError(eFileWriteError, path, error);
}

KaSystemServices::~KaSystemServices() = default;

KaStreamBufPtr KaSystemServices::createFile(const KaString& path, KaFileAccess access, KaFileShare,
                                            KaFileCreation creation)
{
    return kaCreate<KaFileStream>(path, access, creation);
}

bool KaSystemServices::fileExists(const KaString& path)
{
    struct stat status {};
    // `stat` follows links, so a link to a folder or to nothing does not count as a file.
    return stat(path.toUtf8().c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

KaString KaSystemServices::findFile(const KaString& name)
{
    if (fileExists(name))
        return name;
    const KaString installed = KaString(kaDataFolder()) + L"/" + name;
    return fileExists(installed) ? installed : KaString();
}

void KaSystemServices::renameFile(const KaString& from, const KaString& to)
{
    const KaAnsiString source = from.toUtf8(), target = to.toUtf8();
    struct stat status {};
    // The permissions are copied before the rename, so the file does not appear under its new name
    // with the old mode first.
    if (stat(target.c_str(), &status) == 0)
        chmod(source.c_str(), status.st_mode & ACCESSPERMS);
    if (std::rename(source.c_str(), target.c_str()) != 0)
        kaThrowFileError(eFileWriteError, to, errno);
    syncFolder(to);
}

bool KaSystemServices::removeFile(const KaString& path) noexcept
{
    return unlink(path.toUtf8().c_str()) == 0;
}

KaSystemServices* karxSystemServices()
{
    static auto* const defaults = new KaSystemServices;
    // Loaded once, so that the test and the answer use the same pointer even if another thread
    // swaps it in between.
    KaSystemServices* installed = installedServices;
    return installed ? installed : defaults;
}

KaSystemServices* karxSetSystemServices(KaSystemServices* services)
{
    return installedServices.exchange(services);
}
