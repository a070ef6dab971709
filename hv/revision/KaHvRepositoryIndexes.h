#pragma once

#include "host/root/KaString.h"
#include "hv/schema/KaHvDigest.h"

#include <map>

/// Position of a difference record in a repository file, and the depth of its chain.
struct KaHvDiffIndexEntry {
    std::uint64_t position = 0;
    std::int16_t depth = 0;
};

/// A label of a repository file, and whether a save of this revision state has moved it.
struct KaHvBranchEntry {
    KaHvDigest digest;
    bool changed = false;
};

using KaHvObjectIndex = std::map<KaHvDigest, std::uint64_t>;
using KaHvDiffIndex = std::map<KaHvDigest, KaHvDiffIndexEntry>;
using KaHvBranchTable = std::map<KaString, KaHvBranchEntry>;

/// The three indexes of a repository file. They belong to the revision state of the database bound to
/// the file (or to a file opened on its own); every reader and writer of the file points at the same
/// three maps, so that what one of them reads or writes the others see. Not owned.
struct KaHvRepositoryIndexes {
    KaHvObjectIndex* objectIndex = nullptr;
    KaHvDiffIndex* diffIndex = nullptr;
    KaHvBranchTable* branchTable = nullptr;
};

/// A position with every bit set: a difference-index entry that has no record, only a chain depth.
inline constexpr std::uint64_t kHvNoRecord = ~std::uint64_t{0};
