#pragma once

#include "satcomposer/core/AUXStreamText.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/SCError.h"
#include "satcomposer/surfaces/SurfaceDef.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace test {

/// The words of `text`, line breaks and spacing aside.
inline std::vector<std::string> tokens(std::string_view text)
{
    std::istringstream words{std::string(text)};
    std::vector<std::string> all;
    for (std::string word; words >> word;)
        all.push_back(word);
    return all;
}

/// Reads an inline surface definition from `text` at `version`.
inline std::unique_ptr<ACIS::SurfaceDef> readDef(ACIS::File& file, std::string_view text,
                                                 std::int64_t version)
{
    ACIS::AUXStreamBufKAIn bytes{text};
    bytes.setStreamMode(ACIS::AUXStreamBufKAIn::kText);
    ACIS::AUXStreamInTextKA in(bytes, version);
    return ACIS::SurfaceDef::ReadInline(&file, in);
}

/// Writes `definition` inline at `version`.
inline std::string writeDef(const ACIS::SurfaceDef& definition, std::int64_t version)
{
    // Each write numbers its subtypes afresh, as a model's does.
    definition.GetFile()->ResetSubtypes();
    ACIS::AUXStreamBufKAOut written;
    ACIS::AUXStreamOutTextKA out(version, written, 1e-7);
    ACIS::SurfaceDef::WriteInline(definition, out);
    return std::string(written.text());
}

/// A forward spline surface definition over `subtype`, with open ranges, as written inline.
inline std::string spline(const std::string& subtype)
{
    return "spline forward { " + subtype + " } I I I I ";
}

/// The code of the `SCException` that `action` throws; `eNoErrors` when it throws none.
template <class Action>
int codeOf(Action action)
{
    try {
        action();
    } catch (const ACIS::SCException& error) {
        return error.code;
    }
    return ACIS::eNoErrors;
}

/// One hand-written definition and the version it is read and written at.
struct TextCase {
    std::int64_t version;
    std::string text;
};

/// Each definition reads and writes back token for token.
inline void expectRoundTrips(std::initializer_list<TextCase> cases)
{
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        ACIS::File file;
        const auto definition = readDef(file, c.text, c.version);
        EXPECT_EQ(tokens(writeDef(*definition, c.version)), tokens(c.text));
    }
}

} // namespace test
