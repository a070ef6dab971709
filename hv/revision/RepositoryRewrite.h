#pragma once

#include "hv/revision/KaHvHandleMap.h"

#include <vector>

class KaHvRepositoryFile;

/// Writes a new repository file beside `file` holding only what `tips` and `openObjects` reach, every
/// older blob a difference against a newer one, renames it over the old file and answers it opened.
/// The new file is synced before the rename; a failure before it leaves the old file as it was. A file
/// without a name throws `eInvalidInput`; a file that another writer saved since `file` opened or last
/// saved it is left as it is, with `eFileWriteError`. After the rename `file` is retired: its writers
/// save nowhere, and the caller moves to the answered file, which it holds. Run while nothing else uses
/// `file`, as one writing operation.
KaSmartPtr<KaHvRepositoryFile> rewriteRepositoryFile(KaHvRepositoryFile& file,
                                                     const std::vector<KaHvDigest>& tips,
                                                     const KaHvHandleMap& openObjects,
                                                     unsigned short maxDepth, bool verify);
