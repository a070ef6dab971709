#pragma once

#include "SurfaceStreams.h"
#include "satcomposer/core/AUXStreamBinary.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace test {

/// The words of `text` with single blanks between them.
inline std::string words(std::string_view text)
{
    std::string joined;
    for (const std::string& word : tokens(text))
        joined += (joined.empty() ? "" : " ") + word;
    return joined;
}

/// Every version a subtype record is taken through.
inline constexpr std::int64_t kEveryVersion[] = {105,   200,   300,   400,   500,  700,
                                                 20800, 21200, 21500, 21800, 22300};

/// Writes `definition` inline at `version`, as SAT text or SAB.
inline std::string writeDefIn(const ACIS::SurfaceDef& definition, std::int64_t version, bool binary)
{
    if (!binary)
        return writeDef(definition, version);
    definition.GetFile()->ResetSubtypes();
    ACIS::AUXStreamBufKAOut written;
    {
        ACIS::AUXStreamOutBinaryKA out(version, written, 1e-7);
        ACIS::SurfaceDef::WriteInline(definition, out);
    }
    return std::string(written.text());
}

/// Reads an inline definition written by `writeDefIn`.
inline std::unique_ptr<ACIS::SurfaceDef> readDefIn(ACIS::File& file, const std::string& bytes,
                                                   std::int64_t version, bool binary)
{
    if (!binary)
        return readDef(file, bytes, version);
    ACIS::AUXStreamBufKAIn in{bytes};
    in.setStreamMode(ACIS::AUXStreamBufKAIn::kBinary);
    ACIS::AUXStreamInBinaryKA stream(in);
    stream.setVersion(version);
    return ACIS::SurfaceDef::ReadInline(&file, stream);
}

/// One hand-written definition, the version it is written in, and the versions where writing it fails,
/// with the code.
struct VersionCase {
    const char* label;
    std::int64_t version;
    std::string text;
    std::map<std::int64_t, ACIS::SCError> refused = {};
    /// Versions where the record becomes an exact surface that names itself and its version anew, so
    /// that only its second writing repeats the first.
    std::set<std::int64_t> renamed = {};
};

/// Each definition, written at every version in both forms, fails only where it is refused; otherwise
/// what was written reads back and is written again byte for byte.
inline void expectEveryVersion(const std::vector<VersionCase>& cases)
{
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(c.label);
        ACIS::File file;
        std::unique_ptr<ACIS::SurfaceDef> definition;
        try {
            definition = readDef(file, c.text, c.version);
            EXPECT_EQ(words(writeDef(*definition, c.version)), words(c.text));
        } catch (const ACIS::SCException& error) {
            ADD_FAILURE() << "as written: code " << error.code;
            continue;
        }
        for (const std::int64_t version : kEveryVersion) {
            for (const bool binary : {false, true}) {
                SCOPED_TRACE(std::to_string(version) + (binary ? " SAB" : " text"));
                const auto refused = c.refused.find(version);
                std::string written;
                try {
                    written = writeDefIn(*definition, version, binary);
                } catch (const ACIS::SCException& error) {
                    ASSERT_NE(refused, c.refused.end()) << "code " << error.code;
                    EXPECT_EQ(error.code, refused->second);
                    continue;
                } catch (const std::exception& error) {
                    FAIL() << error.what();
                }
                ASSERT_EQ(refused, c.refused.end());
                try {
                    ACIS::File again;
                    const auto back = readDefIn(again, written, version, binary);
                    const std::string rewritten = writeDefIn(*back, version, binary);
                    if (!c.renamed.contains(version)) {
                        EXPECT_EQ(rewritten, written);
                        continue;
                    }
                    ACIS::File third;
                    EXPECT_EQ(writeDefIn(*readDefIn(third, rewritten, version, binary), version, binary),
                              rewritten);
                } catch (const ACIS::SCException& error) {
                    FAIL() << "reading back: code " << error.code << "\n" << written;
                } catch (const std::exception& error) {
                    FAIL() << "reading back: " << error.what() << "\n" << written;
                }
            }
        }
    }
}

/// The versions below `version` among those taken, each refused with `code`.
inline std::map<std::int64_t, ACIS::SCError> refusedBelow(std::int64_t version, ACIS::SCError code)
{
    std::map<std::int64_t, ACIS::SCError> refused;
    for (const std::int64_t v : kEveryVersion)
        if (v < version)
            refused[v] = code;
    return refused;
}

} // namespace test
