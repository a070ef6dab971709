#pragma once

#include "satcomposer/core/AUXStreamText.h"
#include "satcomposer/core/File.h"
#include "satcomposer/surfaces/SurfaceDef.h"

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

} // namespace test
