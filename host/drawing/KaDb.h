#pragma once

#include "host/root/KaString.h"

#include <cstdint>

/// Plain values shared by the drawing database and its filers.
namespace KaDb {

/// What a filer is used for; objects may write differently for each.
enum FilerType : int { kFileFiler = 0, kCopyFiler = 1, kUndoFiler = 2, kBagFiler = 3, kIdXlateFiler = 4 };

enum FilerSeekType : int { kSeekFromStart = 0, kSeekFromCurrent = 1, kSeekFromEnd = 2 };

/// The kind of a reference from one object to another, as stored with its handle.
enum ReferenceType : std::uint8_t {
    kSoftPointerRef = 0,
    kHardPointerRef = 1,
    kSoftOwnershipRef = 2,
    kHardOwnershipRef = 3,
};

enum DwgVersion : int { kDHL_1027 = 31, kDHL_1032 = 33, kDHL_CURRENT = kDHL_1032 };

enum OpenMode : int { kForRead = 0, kForWrite = 1, kForNotify = 2 };

/// The file that an external reference block is loaded from.
struct FileDependency {
    FileDependency() = default;
    explicit FileDependency(KaString file) : path(std::move(file)) {}
    KaString path;
};

} // namespace KaDb

/// Bits of the flags word of a database class's descriptor.
enum KaDbClassFlags : std::uint32_t {
    /// Loading threads may restore objects of the class.
    kClassLoadsOnThreads = 0x80,
    /// The class files itself for undo records the same way as for files.
    kClassFiledByUndo = 0x100,
};
