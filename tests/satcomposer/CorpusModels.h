#pragma once

#include "Models.h"
#include "satcomposer/core/ISATConverter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace test {

/// A corpus model as its row lists it: the file name, the bytes stored and their form.
struct CorpusModel {
    std::string name;
    std::string text;
    std::string form;

    /// The version word that writes the model back in the form it was stored in.
    int formWord() const { return form == "binary" ? kVersionWordBinary : 0; }
};

/// Reads every corpus model of a supported version and calls `visit(model, file)`; false without a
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
        CorpusModel model;
        std::string version, bodies;
        row >> model.name >> version >> model.form >> bodies;
        if (bodies == "refused")
            continue;
        SCOPED_TRACE(model.name);
        model.text = readFile(folder / model.name);
        ACIS::File file;
        const bool read = readModel(file, model.text);
        EXPECT_TRUE(read);
        if (read)
            visit(model, file);
    }
    return true;
}

} // namespace test
