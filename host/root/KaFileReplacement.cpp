/*
 * Writes new content to a temporary file and renames it over the target on `commit`. An empty
 * `temporary_` marks that there is nothing left to remove.
 */
#include "host/root/KaFileReplacement.h"

#include "host/root/KaFileStream.h"

#include <filesystem>
#include <random>

namespace {

KaString resolve(const KaString& path)
{
    namespace fs = std::filesystem;
    std::error_code missing;
    const fs::path real = fs::canonical(path.toUtf8().c_str(), missing);
    // A target that does not exist yet cannot be resolved and keeps its path as given.
    if (missing)
        return path;
    if (!fs::is_regular_file(real, missing))
        kaThrowFileError(eCannotOpenFile, path, fs::is_directory(real, missing) ? EISDIR : EINVAL);
    return KaString(real.string());
}

KaString temporaryBeside(const KaString& path)
{
    std::random_device random;
    // The same folder keeps the rename within one file system. Without a slash, `npos + 1` wraps
    // to 0 and the prefix is empty.
    return path.substr(0, path.rfind(L'/') + 1) + KaString::format(L".%08x%08x.tmp", random(), random());
}

} // namespace

KaFileReplacement::KaFileReplacement(const KaString& path)
    : target_(resolve(path)), temporary_(temporaryBeside(target_)),
      stream_(karxSystemServices()->createFile(temporary_, kFileReadWrite, kShareDenyWrite, kCreateNew))
{}

KaFileReplacement::~KaFileReplacement()
{
    if (!temporary_.empty())
        karxSystemServices()->removeFile(temporary_);
}

void KaFileReplacement::commit()
{
    // Synced before the rename, so that the target's name does not come to stand for content still
    // on its way to the disk.
    stream_->sync();
    stream_->close();
    KaSystemServices& services = *karxSystemServices();
    try {
        services.renameFile(temporary_, target_);
    } catch (const KaError&) {
        // A rename whose folder sync failed is done; its file must not be removed.
        if (!services.fileExists(temporary_)) {
            temporary_.clear();
            replaced_ = true;
        }
        throw;
    }
    temporary_.clear();
    replaced_ = true;
}
