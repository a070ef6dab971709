#pragma once

#include "tests/satcomposer/Models.h"

#include <string>

namespace test {

/// The wire body of version 700 with one more record after its points (record 11), on which the body
/// hangs its attributes unless `onBody` is false.
inline std::string modelWith(std::string_view record, bool onBody = true)
{
    std::string text(kWireBody700);
    if (onBody)
        text.replace(text.find("body $-1"), 8, "body $11");
    text.insert(text.find("End-of-ACIS-data"), std::string(record) + "\n");
    return text;
}

/// The line of `written` that starts with the record name `name`, without its line end; empty when
/// there is none.
inline std::string recordLine(const std::string& written, std::string_view name)
{
    const std::size_t start = written.find(std::string("\n") + std::string(name) + " ");
    if (start == std::string::npos)
        return {};
    std::string line = written.substr(start + 1, written.find('\n', start + 1) - start - 1);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

/// `text` read and written with `versionWord`; empty when either fails.
inline std::string rewrite(std::string_view text, int versionWord = 700)
{
    ACIS::File file;
    return readModel(file, text) ? writeModel(file, versionWord) : std::string();
}

} // namespace test
