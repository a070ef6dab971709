/*
 * Describes each shader by a table row of named, typed parameters and uses that row to read and
 * write the shader's values. readShader and writeShader handle the shader's name, and Import and
 * Export handle the parameter records behind it. Slot i of values_ belongs to parameter i of the
 * row, and both directions rely on that pairing. The order of the table matters too, since each
 * shader class picks its row by index.
 */
#include "satcomposer/attributes/Shader.h"

#include "host/root/KaString.h"

#include <algorithm>

namespace ACIS {

namespace {

using P = ParamType;

// The three types differ, so a type code alone identifies a parameter, as this row's byTypeCode
// flag requires.
constexpr ShaderParam kChrome[] = {{"base color", P::kColour}, {"vector", P::kVector}, {"mix", P::kReal}};
constexpr ShaderParam kChrome2D[] = {{"ambient factor", P::kReal},
                                     {"diffuse factor", P::kReal},
                                     {"specular factor", P::kReal},
                                     {"chrome factor", P::kReal},
                                     {"roughness", P::kReal}};
constexpr ShaderParam kPlain[] = {{"color", P::kColour}};
// Reals, vectors and integers each occur twice here, so these parameters can only be told apart by
// name.
constexpr ShaderParam kDistant[] = {{"intensity", P::kReal},         {"color", P::kColour},
                                    {"location", P::kVector},        {"to", P::kVector},
                                    {"shadows", P::kLogical},        {"shadow resolution", P::kInteger},
                                    {"shadow quality", P::kInteger}, {"shadow softness", P::kReal}};
constexpr ShaderParam kMirror[] = {{"ambient factor", P::kReal},
                                   {"diffuse factor", P::kReal},
                                   {"specular factor", P::kReal},
                                   {"mirror factor", P::kReal},
                                   {"roughness", P::kReal}};
constexpr ShaderParam kPhong[] = {{"ambient factor", P::kReal},
                                  {"diffuse factor", P::kReal},
                                  {"specular factor", P::kReal},
                                  {"exponent", P::kReal},
                                  {"specular color", P::kColour}};
constexpr ShaderParam kChecker[] = {
    {"size", P::kReal}, {"odd color", P::kColour}, {"even color", P::kColour}};
constexpr ShaderParam kMarble[] = {{"scale", P::kReal},          {"detail", P::kInteger},
                                   {"ground color", P::kColour}, {"vein color", P::kColour},
                                   {"vein contrast", P::kReal},  {"grain", P::kReal},
                                   {"grain scale", P::kReal}};
constexpr ShaderParam kWood[] = {
    {"scale", P::kReal},           {"light wood color", P::kColour}, {"dark wood color", P::kColour},
    {"point on axis", P::kVector}, {"axis direction", P::kVector},   {"noise", P::kReal}};

// Row positions are fixed by the numbers in ACIS_SHADERS: a row inserted in the middle would give
// the later classes the wrong parameters. byTypeCode suits only rows without a repeated type; in
// "chrome 2D" all five are reals, and a lookup by code would stop at the first each time.
constexpr ShaderRow kShaders[] = {
    {"none", Shader_none::Create, {}, false},
    {"chrome", Shader_chrome::Create, kChrome, true},
    {"chrome 2D", Shader_chrome2D::Create, kChrome2D, false},
    {"plain", Shader_plain::Create, kPlain, true},
    {"distant", Shader_distant::Create, kDistant, false},
    {"mirror", Shader_mirror::Create, kMirror, false},
    {"phong", Shader_phong::Create, kPhong, false},
    {"wrapped checker", Shader_wrapped_checker::Create, kChecker, false},
    {"marble", Shader_marble::Create, kMarble, false},
    {"simple wood", Shader_simple_wood::Create, kWood, false},
    {nullptr, nullptr, {}, false},
};

bool threeDoubles(ParamType type)
{
    return type == P::kColour || type == P::kVector;
}

void readValue(AUXStreamIn& in, ParamType type, Shader::Value& value)
{
    switch (type) {
    case P::kInteger:
    case P::kLogical: in >> value.whole; return;
    case P::kReal: in >> value.xyz[0]; return;
    case P::kColour:
    case P::kVector: in >> value.xyz[0] >> value.xyz[1] >> value.xyz[2]; return;
    }
}

// A parameter that the shader does not know still carries its value: read it by its code, so that the
// records after it stay in step. A code of no value kind has no value to read, and the record ends there.
void skipValue(AUXStreamIn& in, std::int64_t code)
{
    // The enum has a fixed underlying type, so any 64-bit code can be cast and then tested. Code
    // -3, for instance, equals no enumerator and returns with nothing read.
    const auto type = static_cast<ParamType>(code);
    if (type != P::kInteger && type != P::kReal && type != P::kLogical && !threeDoubles(type))
        return;
    Shader::Value ignored;
    readValue(in, type, ignored);
}

bool equalNoCase(std::string_view a, std::string_view b)
{
    return Ka_stricmpA(a, b) == 0;
}

} // namespace

std::span<const ShaderRow> Shader::FactoryMap()
{
    // The table has static storage, so the row reference held by each Shader stays valid.
    return kShaders;
}

// Uses either the code or the name, never both, and answers the first match in row order, or null.
// The pointer leads into row_.params, which lets Import turn it into a slot index.
const ShaderParam* Shader::find(std::string_view name, std::int64_t code) const
{
    for (const ShaderParam& param : row_.params)
        if (row_.byTypeCode ? static_cast<std::int64_t>(param.type) == code : equalNoCase(name, param.name))
            return &param;
    return nullptr;
}

AUXStreamIn& Shader::Import(AUXStreamIn& in)
{
    // Counts records, not matches: an unknown parameter uses up a turn, a repeated one overwrites
    // its slot, and one that never appears keeps its value, zero in a new shader. A row without
    // parameters reads nothing.
    for (std::size_t record = 0; record < row_.params.size(); ++record) {
        KaAnsiString name;
        std::int64_t code = 0;
        in >> name >> code;
        // On a match the row's type decides how many values are read. The distance from the start
        // of the row gives the slot: "even color" is the third checker parameter, so its value
        // goes to slot 2.
        const ShaderParam* param = find(name, code);
        if (param)
            readValue(in, param->type, values_[static_cast<std::size_t>(param - row_.params.data())]);
        else
            skipValue(in, code);
    }
    return in;
}

AUXStreamOut& Shader::Export(AUXStreamOut& out) const
{
    // Writes one record per parameter, the count Import expects, with the names spelled as in the
    // table. Skipped parameters were not stored and do not reappear.
    for (std::size_t i = 0; i < row_.params.size(); ++i) {
        const ShaderParam& param = row_.params[i];
        out << param.name << static_cast<std::int64_t>(param.type);
        const Value& value = values_[i];
        // These branches must mirror readValue, or the records that follow would be read out of
        // step.
        if (threeDoubles(param.type))
            out << value.xyz[0] << value.xyz[1] << value.xyz[2];
        else if (param.type == P::kReal)
            out << value.xyz[0];
        else
            out << value.whole;
    }
    return out;
}

void writeShader(AUXStreamOut& out, const Shader* shader)
{
    // Tested before the dereference below, so an empty slot throws before its name is written.
    if (!shader)
        throwError(eInternalError);
    writeNamed<KaAnsiString>(out, *shader);
}

std::unique_ptr<Shader> readShader(AUXStreamIn& in, File* file)
{
    // Shader names are compared case for case; the first row of the name makes the shader.
    return readNamed<Shader, KaAnsiString>(file, in, Shader::FactoryMap(), sameCase);
}

} // namespace ACIS
