#pragma once

#include "hv/revision/KaHvHandleMap.h"

#include <exception>
#include <vector>

class KaHvRepositoryFile;

struct KaHvRewrittenFile {
    /// The new file, opened.
    KaSmartPtr<KaHvRepositoryFile> file;
    /// What failed once the new file had taken the old one's name (the folder sync after the rename,
    /// or the empty save that retires the old file): the caller moves to `file` and then throws it.
    std::exception_ptr failure;
};

/// Writes a new repository file beside `file` holding only what `tips` and `openObjects` reach, every
/// older blob a difference against a newer one, renames it over the old file and answers it opened.
/// The new file is synced before the rename; a failure before it leaves the old file as it was. A file
/// without a name throws `eInvalidInput`; a file that another writer saved since `file` opened or last
/// saved it is left as it is, with `eFileWriteError`. The old file's lock is held from that check until
/// `file` is retired after the rename: its writers save nowhere, and the caller moves to the answered
/// file, which it holds. Run while nothing else uses `file`, as one writing operation.
KaHvRewrittenFile rewriteRepositoryFile(KaHvRepositoryFile& file, const std::vector<KaHvDigest>& tips,
                                        const KaHvHandleMap& openObjects, unsigned short maxDepth,
                                        bool verify);
