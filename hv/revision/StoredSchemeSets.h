#pragma once

#include "hv/revision/KaHvStorage.h"

#include <vector>

class SchemaManagerImpl;

/// The scheme sets that the revisions of `storage` were stored under, one for each distinct schemes
/// list that a commit reachable from a label names, newest labels' first. Lists that are missing or
/// damaged are passed over. Reading them must not itself need a retry: called again while it runs on
/// the same thread, it answers no sets.
std::vector<KaSmartPtr<SchemaManagerImpl>> repositorySchemeSets(KaHvStorage& storage);
