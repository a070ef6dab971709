/*
 * Scans the tokens of the rest of a record for subtype frames without building anything. Names are
 * looked up in the registry, and references are matched against the subtypes opened earlier in the
 * scan and then against the File's table.
 */
#include "satcomposer/core/SubtypesAhead.h"

#include "satcomposer/core/AUXStreamBuf.h"
#include "satcomposer/core/AUXUnknownDataString.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/Subtype.h"

#include <charconv>

namespace ACIS {

namespace {

constexpr std::string_view kReference = "ref";

} // namespace

bool unbuiltSubtypeAhead(const File& file, AUXStreamIn& in)
{
    AUXStreamBufKAIn& bytes = in.bytes();
    const auto start = bytes.tell();
    AUXUnknownDataString ahead;
    in >> ahead;
    // Rewinding before the scan leaves the position restored on both results.
    bytes.seek(start);
    using Kind = AUXUnknownDataString::Kind;
    const auto& tokens = ahead.tokens;
    const std::int64_t first = file.GetSubIndex();
    std::int64_t made = 0;
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
        if (tokens[i].kind != Kind::kOpenBrace)
            continue;
        const KaAnsiString& name = tokens[i + 1].text;
        if (Ka_stricmpA(name, kReference) != 0) {
            if (!findSubtype(std::string_view(name)))
                return true;
            ++made;
            continue;
        }
        // A reference names an earlier subtype of this record, or one already made.
        std::int64_t number = -1;
        const std::string_view text = i + 2 < tokens.size() ? std::string_view(tokens[i + 2].text) : "";
        std::from_chars(text.data(), text.data() + text.size(), number);
        // With first at 5 and two subtypes opened so far, 5 and 6 are accepted here and 7 is
        // looked up in the File. Text that is no number leaves -1, which is looked up as well.
        if (!(number >= first && number < first + made) && !file.GetSubByIndex(number))
            return true;
    }
    return false;
}

} // namespace ACIS
