#pragma once

#include "Models.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace test {

/// Reads every corpus model of a supported version and calls `visit(name, file)`; false without a
/// corpus. A model that does not read fails the calling test.
template <class Visit>
bool forEachCorpusModel(Visit visit)
{
    const std::filesystem::path folder = corpusFolder("sat");
    if (folder.empty())
        return false;
    std::istringstream rows(readFile(folder / "expected.tsv"));
    std::string line;
    std::getline(rows, line);
    while (std::getline(rows, line)) {
        std::istringstream row(line);
        std::string name, version, form, bodies;
        row >> name >> version >> form >> bodies;
        if (bodies == "refused")
            continue;
        SCOPED_TRACE(name);
        ACIS::File file;
        const bool read = readModel(file, readFile(folder / name));
        EXPECT_TRUE(read);
        if (read)
            visit(name, file);
    }
    return true;
}

} // namespace test
