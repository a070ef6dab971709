#pragma once

#include <cstdint>
#include <span>
#include <string_view>

/// How a header value is filed: one filer operation each.
enum class KaDbHeaderType : std::uint8_t {
    kBool,
    kInt8,
    kUInt8,
    kInt16,
    kInt32,
    kInt64,
    kDouble,
    kString,
    kDateTime,
    kColor,
    kHandle,
    kHardPointer,
    kHardOwnership,
    kPoint2d,
    kPoint3d,
    kVector3d,
};

/// Where a value comes from when it is written; reading always stores it into the header.
enum class KaDbHeaderSource : std::uint8_t {
    kStored,
    /// The handle tree's seed.
    kHandleSeed,
    /// The entry of the named objects dictionary whose key is the variable's name.
    kNamedEntry,
    kNamedObjectsDictionary,
    kPaperSpace,
    kModelSpace,
};

/// One header variable of a drawing. Variables without a name of their own have an honest one.
struct KaDbHeaderVariable {
    std::string_view name;
    KaDbHeaderType type;
    KaDbHeaderSource source = KaDbHeaderSource::kStored;
    /// Kept as a byte, filed widened to 16 bits.
    bool storedAsByte = false;
};

/// The 291 header variables, in the order in which every filer writes them. A constant table: any
/// thread may read it.
std::span<const KaDbHeaderVariable> kadbHeaderVariables();

/// The position of a variable in `kadbHeaderVariables`; throws `eInvalidInput` for an unknown name.
std::size_t kadbHeaderIndex(std::string_view name);
