#pragma once

#include "satcomposer/core/File.h"
#include "tests/support/Files.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace test {

/// A wire body at version 700: one lump, shell, wire, coedge, straight edge and two vertices.
inline constexpr std::string_view kWireBody700 = "700 0 1 0 \n"
                                                 "@5 maker @12 ACIS 7.00 NT @24 Thu Jan 01 00:00:00 2004 \n"
                                                 "1 9.9999999999999995e-07 1e-10 \n"
                                                 "body $-1 -1 $-1 $1 $-1 $-1 #\n"
                                                 "lump $-1 -1 $-1 $-1 $2 $0 #\n"
                                                 "shell $-1 -1 $-1 $-1 $-1 $-1 $3 $1 #\n"
                                                 "wire $-1 -1 $-1 $-1 $4 $2 $-1 in #\n"
                                                 "coedge $-1 -1 $-1 $4 $4 $-1 $5 forward $3 $-1 #\n"
                                                 "edge $-1 -1 $-1 $6 0 $7 2 $4 $8 forward @7 unknown #\n"
                                                 "vertex $-1 -1 $-1 $5 $9 #\n"
                                                 "vertex $-1 -1 $-1 $5 $10 #\n"
                                                 "straight-curve $-1 -1 $-1 0 0 0 1 0 0 I I #\n"
                                                 "point $-1 -1 $-1 0 0 0 #\n"
                                                 "point $-1 -1 $-1 2 0 0 #\n"
                                                 "End-of-ACIS-data\n";

/// Reads `text`; the answer of the read.
inline bool readModel(ACIS::File& file, std::string_view text, int* versionWord = nullptr)
{
    auto stream = streamOf(text);
    return file.SatIn(stream.get(), versionWord, true);
}

/// `count` copies of `text` merged into one model; each copy left empty by the merge.
inline std::unique_ptr<ACIS::File> mergedCopies(std::string_view text, int count, bool reload)
{
    auto merged = std::make_unique<ACIS::File>();
    EXPECT_TRUE(readModel(*merged, text));
    std::vector<std::unique_ptr<ACIS::File>> copies;
    KaArray<ACIS::File*> others;
    for (int i = 1; i < count; ++i) {
        copies.push_back(std::make_unique<ACIS::File>());
        EXPECT_TRUE(readModel(*copies.back(), text));
        others.push_back(copies.back().get());
    }
    EXPECT_TRUE(merged->appendFiles(others, reload));
    for (const auto& copy : copies)
        EXPECT_EQ(copy->size(), 0u);
    return merged;
}

/// Writes the model with `versionWord`; empty when the write fails.
inline std::string writeModel(ACIS::File& file, int versionWord = 0)
{
    auto stream = KaMemoryStream::createNew();
    return file.SatOut(stream.get(), versionWord, true) ? contentOf(*stream) : std::string();
}

/// The text with the first `from` replaced by `to`; `from` must be there.
inline std::string replaced(std::string text, std::string_view from, std::string_view to)
{
    text.replace(text.find(from), from.size(), to);
    return text;
}

/// The binary model with its short string "(#6)" made a literal word, a token that holds a "#" as only
/// a binary file can; the string must be there.
inline std::string withHashLiteral(std::string sab)
{
    const std::string string = {7, 4, '(', '#', '6', ')'};
    return replaced(std::move(sab), string, std::string{18, 4, 0, 0, 0, '(', '#', '6', ')'});
}

/// The text without its second header line, which holds the date of the write.
std::string withoutDate(const std::string& text);

} // namespace test
