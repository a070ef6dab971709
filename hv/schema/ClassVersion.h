#pragma once

#include <cstdint>

namespace KaHv {

/// The form of an item's version mark in a binary scheme.
enum ClassVersionEnum : std::uint8_t {
    /// The item has no mark: every layout of the class holds it.
    kNoVersion = 0,
    /// The added form: layouts from the mark's version on hold it, up to a deleting version if one is named.
    kAddedVersion = 1,
    /// The deleted form: layouts from the mark's version on no longer hold it.
    kDeletedVersion = 2,
};

} // namespace KaHv
