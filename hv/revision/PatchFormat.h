#pragma once

#include <cstdint>

/// The one version of the patch stream: a version, the base commit, a count, then one entry per commit.
constexpr std::int16_t kPatchVersion = 1;
/// The first allocation of a patch stream and of each blob read from one.
constexpr std::uint64_t kPatchInitialSize = 2048;
