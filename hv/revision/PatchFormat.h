#pragma once

#include <cstdint>

/// The one version of the patch stream: a version, the base commit, a count, then one entry per commit.
constexpr std::int16_t kPatchVersion = 1;
