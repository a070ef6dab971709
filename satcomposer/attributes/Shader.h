#pragma once

#include "satcomposer/core/Entity.h"
#include "satcomposer/core/NamedObjectFactory.h"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace ACIS {

/// The type code in front of a shader parameter's value.
enum class ParamType : std::int64_t {
    kInteger = -1,
    kReal = -2,
    kColour = -4,
    kVector = -5,
    kLogical = -6,
};

class Shader;

struct ShaderParam {
    const char* name;
    ParamType type;
};

/// One row of the shader table: its name, the creator of its class, its parameters in write order, and
/// whether its reader tells the parameters by type code instead of by name.
struct ShaderRow {
    const char* name;
    std::unique_ptr<Shader> (*create)(File*);
    std::span<const ShaderParam> params;
    bool byTypeCode;
};

/// A shader of a render record: named parameters, each kept as read. Owned by its render record. A
/// parameter that the shader does not know is passed over with the value of its type code; a code that
/// no value kind has carries none.
class Shader : public BASE_OBJECT, public NamedObjectFactory<Shader, KaAnsiString, const char*> {
public:
    /// One value: three doubles for a colour, position or vector; the first for a real; `whole` for an
    /// integer or logical.
    struct Value {
        double xyz[3] = {0.0, 0.0, 0.0};
        std::int64_t whole = 0;
    };

    Shader(File* file, const ShaderRow& row) : BASE_OBJECT(file), row_(row), values_(row.params.size()) {}
    /// Reads as many parameter records as the shader has parameters.
    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long) const override { return row_.name; }

    /// The table, in its order, then the end row.
    static std::span<const ShaderRow> FactoryMap();

private:
    const ShaderParam* find(std::string_view name, std::int64_t code) const;

    const ShaderRow& row_;
    std::vector<Value> values_;
};

// The shader classes, one for each row of the table in its order: class, row.
#define ACIS_SHADERS(X)                                                                                      \
    X(Shader_none, 0)                                                                                        \
    X(Shader_chrome, 1)                                                                                      \
    X(Shader_chrome2D, 2)                                                                                    \
    X(Shader_plain, 3)                                                                                       \
    X(Shader_distant, 4)                                                                                     \
    X(Shader_mirror, 5)                                                                                      \
    X(Shader_phong, 6)                                                                                       \
    X(Shader_wrapped_checker, 7)                                                                             \
    X(Shader_marble, 8)                                                                                      \
    X(Shader_simple_wood, 9)

#define ACIS_SHADER_CLASS(Class, row)                                                                        \
    class Class final : public Shader {                                                                      \
    public:                                                                                                  \
        explicit Class(File* file) : Shader(file, FactoryMap()[row]) {}                                      \
        static std::unique_ptr<Shader> Create(File* file) { return std::make_unique<Class>(file); }          \
    };
ACIS_SHADERS(ACIS_SHADER_CLASS)
#undef ACIS_SHADER_CLASS

/// Writes the shader's name and then the shader; `SCException` 6 for a slot left empty by a failed read.
void writeShader(AUXStreamOut& out, const Shader* shader);
/// Reads a name and the shader of that row; an unknown name is reported and `SCException` 6.
std::unique_ptr<Shader> readShader(AUXStreamIn& in, File* file);

} // namespace ACIS
