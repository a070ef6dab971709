#pragma once

#include "satcomposer/attributes/AttribFamily.h"
#include "satcomposer/attributes/Shader.h"

#include <array>

namespace ACIS {

/// The base of the render records: the entity head and one number.
class RH_Entity : public ENTITY {
public:
    explicit RH_Entity(File* file) : ENTITY(file) {}
    ACIS_LAYOUT_IO(ENTITY)
    KaAnsiString GetName(long) const override { return "rh_entity"; }

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        ar(self.value_);
    }

private:
    std::int64_t value_ = 0;
};

/// A render record with `N` shaders, owned, read and written in slot order. A shader name that no row
/// of the shader table has is reported to the audit sink and throws `SCException` 6.
template <std::size_t N>
class RH_Shaded : public RH_Entity {
public:
    explicit RH_Shaded(File* file) : RH_Entity(file) {}
    /// A shader that fails to read leaves its slot and those after it empty.
    AUXStreamIn& Import(AUXStreamIn& in) override
    {
        RH_Entity::Import(in);
        for (auto& shader : shaders_)
            shader.reset();
        for (auto& shader : shaders_)
            shader = readShader(in, GetFile());
        return in;
    }
    /// `SCException` 6 when a slot is empty.
    AUXStreamOut& Export(AUXStreamOut& out) const override
    {
        RH_Entity::Export(out);
        for (const auto& shader : shaders_)
            writeShader(out, shader.get());
        return out;
    }

private:
    std::array<std::unique_ptr<Shader>, N> shaders_;
};

class RH_Background final : public RH_Shaded<1> {
public:
    explicit RH_Background(File* file) : RH_Shaded(file) {}
    KaAnsiString GetName(long v) const override { return nameChain("rh_background", RH_Entity::GetName(v)); }
};

class RH_Light final : public RH_Shaded<1> {
public:
    explicit RH_Light(File* file) : RH_Shaded(file) {}
    KaAnsiString GetName(long v) const override { return nameChain("rh_light", RH_Entity::GetName(v)); }
};

class RH_Material final : public RH_Shaded<4> {
public:
    explicit RH_Material(File* file) : RH_Shaded(file) {}
    KaAnsiString GetName(long v) const override { return nameChain("rh_material", RH_Entity::GetName(v)); }
};

} // namespace ACIS
