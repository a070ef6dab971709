#pragma once

#include "host/drawing/KaDbHandle.h"

#include <map>

/// How an object differs between two revisions.
enum class KaHvChangeType : std::int32_t { kAdded = 1, kRemoved = 2, kChanged = 3 };

/// The changed handles of a comparison, ascending.
using KaHvChanges = std::map<KaDbHandle, KaHvChangeType>;
