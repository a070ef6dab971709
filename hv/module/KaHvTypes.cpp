/*
 * Maps the type names of a schema to type codes by a linear search through a constant table.
 * Several names can share one code: "xs:int" and "xs:integer" both give `kInt32`, and "xs:float"
 * gives `kDouble` like "xs:double", so a code cannot be turned back into the one name it came
 * from.
 */
#include "hv/module/KaHvTypes.h"

#include <array>
#include <string_view>

namespace {

struct TypeName {
    std::string_view name;
    KaHv::TypesEnum code;
};

// In the order in which names are tried.
constexpr std::array kTypeNames = {
    TypeName{"xs:boolean", KaHv::kBool},
    TypeName{"xs:byte", KaHv::kInt8},
    TypeName{"xs:short", KaHv::kInt16},
    TypeName{"xs:int", KaHv::kInt32},
    TypeName{"xs:integer", KaHv::kInt32},
    TypeName{"xs:unsignedByte", KaHv::kUInt8},
    TypeName{"xs:unsignedShort", KaHv::kUInt16},
    TypeName{"xs:unsignedInt", KaHv::kUInt32},
    TypeName{"xs:long", KaHv::kInt64},
    TypeName{"xs:double", KaHv::kDouble},
    TypeName{"xs:float", KaHv::kDouble},
    TypeName{"xs:hexBinary", KaHv::kBytes},
    TypeName{"xs:string", KaHv::kString},
    TypeName{"KaDbHandle", KaHv::kHandle},
    TypeName{"KaDbSoftOwnershipId", KaHv::kSoftOwnershipId},
    TypeName{"KaDbHardOwnershipId", KaHv::kHardOwnershipId},
    TypeName{"KaDbSoftPointerId", KaHv::kSoftPointerId},
    TypeName{"KaDbHardPointerId", KaHv::kHardPointerId},
    TypeName{"KaGePoint2d", KaHv::kPoint2d},
    TypeName{"KaGePoint3d", KaHv::kPoint3d},
    TypeName{"KaGeVector2d", KaHv::kVector2d},
    TypeName{"KaGeVector3d", KaHv::kVector3d},
    TypeName{"KaGeScale3d", KaHv::kScale3d},
    TypeName{"xs:dateTime", KaHv::kDateTime},
    TypeName{"KaTable", KaHv::kTable},
    TypeName{"KaDoubleWithDefault", KaHv::kDoubleWithDefault},
};

} // namespace

KaHv::TypesEnum KaHv::KaHvTypeFromString(const char* name)
{
    // This test must stay ahead of the view below, whose constructor reads through the pointer to
    // find the length.
    if (!name)
        return kNoData;
    const std::string_view text(name);
    if (text.empty())
        return kNoType;
    for (const TypeName& row : kTypeNames) {
        if (row.name == text)
            return row.code;
    }
    // An unlisted name is no error here: "xs:Int", which differs from "xs:int" in case alone, also
    // ends as `kSubobject`.
    return kSubobject;
}
