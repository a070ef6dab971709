#pragma once

#include "host/drawing/KaDbObjectId.h"
#include "hv/revision/KaHvStorageInfo.h"

#include <vector>

/// The ids of `db` changed since they were stored or loaded: edited or new objects, and erased ones
/// that the revision holds. Lazy ids and handles without an object are not changes. Reads the database
/// on the caller's thread, while nothing edits it.
std::vector<KaDbObjectId> changedObjects(KaDbDatabase* db, const KaHvStorageInfo& state);
