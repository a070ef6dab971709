#pragma once

#include "satcomposer/attributes/AttribFamily.h"

namespace ACIS {

namespace Enum {
ACIS_DECLARE_ENUM(Split_Action, {"lose", 0}, {"keep", 1}, {"copy", 2}, {"custom", 3})
ACIS_DECLARE_ENUM(Merge_Action, {"lose", 0}, {"keep_kept", 1}, {"keep_lost", 2}, {"keep_one", 3},
                  {"keep_all", 4}, {"custom", 5})
ACIS_DECLARE_ENUM(Trans_Action, {"lose", 0}, {"ignore", 1}, {"apply", 2}, {"custom", 3})
ACIS_DECLARE_ENUM(Copy_Action, {"lose", 0}, {"keep", 1}, {"copy", 2}, {"custom", 3})
} // namespace Enum

/// A named attribute with the four actions that say what becomes of it when its owner changes. In text
/// from version 106 an action that names no value of its table throws `SCException` 2.
class Attrib_Gen_Name : public Attrib_Generic {
public:
    static constexpr long kCopyActionVersion = 600;

    explicit Attrib_Gen_Name(File* file) : Attrib_Generic(file) {}
    ACIS_LAYOUT_RECORD(Attrib_Generic)
    KaAnsiString GetName(long v) const override
    {
        return nameChain("name_attrib", Attrib_Generic::GetName(v));
    }

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        ar(self.split_, self.merge_, self.transform_);
        if (ar.version() >= kCopyActionVersion)
            ar(self.copy_);
        ar(self.name_);
    }

private:
    Enum::Split_Action split_;
    Enum::Merge_Action merge_;
    Enum::Trans_Action transform_;
    Enum::Copy_Action copy_;
    KaAnsiString name_;
};

/// The words of the eight value types, by index.
inline constexpr const char* kGenValueWords[] = {
    "integer_attrib", "entity_attrib", "pointer_attrib", "position_attrib",
    "real_attrib",    "string_attrib", "vector_attrib",  "int64_attrib",
};

/// A named attribute with a value of type `T`, whose word is entry `N` of `kGenValueWords`.
template <class T, int N>
class Attrib_Gen_Value : public Attrib_Gen_Name {
public:
    explicit Attrib_Gen_Value(File* file) : Attrib_Gen_Name(file) {}
    ACIS_LAYOUT_IO(Attrib_Gen_Name)
    KaAnsiString GetName(long v) const override
    {
        return nameChain(kGenValueWords[N], Attrib_Gen_Name::GetName(v));
    }

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        ar(self.value_);
    }

protected:
    T value_{};
};

/// The two reference kinds, which resolve their value after the attribute head.
template <int N>
class Attrib_Gen_Reference : public Attrib_Gen_Value<AUXPointer, N> {
public:
    using Value = Attrib_Gen_Value<AUXPointer, N>;
    explicit Attrib_Gen_Reference(File* file) : Value(file) {}
    void ResolvePointers(bool explode) override
    {
        Value::ResolvePointers(explode);
        this->value_.ResolvePointer(this->GetFile(), explode);
    }
};

using Attrib_Gen_Integer = Attrib_Gen_Value<std::int64_t, 0>;
using Attrib_Gen_Entity = Attrib_Gen_Reference<1>;
using Attrib_Gen_Pointer = Attrib_Gen_Reference<2>;
using Attrib_Gen_Position = Attrib_Gen_Value<KaGePoint3d, 3>;
using Attrib_Gen_Real = Attrib_Gen_Value<double, 4>;
using Attrib_Gen_String = Attrib_Gen_Value<KaAnsiString, 5>;
using Attrib_Gen_Vector = Attrib_Gen_Value<KaGeVector3d, 6>;
using Attrib_Gen_Int64 = Attrib_Gen_Value<std::uint64_t, 7>;

} // namespace ACIS
