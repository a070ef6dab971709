#pragma once

namespace KaHv {

/// The type of one value of a schema; the filer operation that carries it is fixed by the code.
enum TypesEnum : int {
    kSubobject = 0,
    kBool = 1,
    kInt8 = 2,
    kInt16 = 3,
    kInt32 = 4,
    kUInt8 = 5,
    kUInt16 = 6,
    kUInt32 = 7,
    kInt64 = 8,
    kDouble = 9,
    kBytes = 10,
    kString = 11,
    kHandle = 12,
    kSoftOwnershipId = 13,
    kHardOwnershipId = 14,
    kSoftPointerId = 15,
    kHardPointerId = 16,
    kPoint2d = 17,
    kPoint3d = 18,
    kVector2d = 19,
    kVector3d = 20,
    kScale3d = 21,
    kDateTime = 22,
    kNoData = 23,
    kTable = 24,
    kNoType = 25,
    kDoubleWithDefault = 26,
};

/// The code of a schema's type name, compared exactly: a name not listed is a complex type (0), the
/// empty name has no type (25), and no name at all gives 23.
TypesEnum KaHvTypeFromString(const char* name);

} // namespace KaHv
