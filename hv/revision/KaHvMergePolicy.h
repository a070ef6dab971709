#pragma once

#include <cstdint>

/// Which side wins where both sides of a merge touched the same object.
enum KaHvMergePolicy : std::int32_t {
    /// The target's field values first; its erasures apply; objects it changed come back.
    kTargetWins = 0,
    /// The local field values first; local changes survive a target erasure; local erasures stay.
    kWorkingWins = 1,
};
