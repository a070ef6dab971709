/*
 * Cuts the answer at its commas, trims each piece and looks it up, so `1A, ,2B` leads to two
 * lookups. A handle given twice is appended twice.
 */
#include "hv/module/HandleList.h"

#include "host/drawing/KaDbDatabase.h"

namespace {

bool isBlank(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
}

std::wstring_view trimmed(std::wstring_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

void KaHv::addHandles(KaDbDatabase* database, std::wstring_view answer, std::vector<KaDbObjectId>& ids)
{
    for (std::wstring_view rest = trimmed(answer); !rest.empty();) {
        const std::size_t comma = rest.find(L',');
        const std::wstring_view piece = trimmed(rest.substr(0, comma));
        if (!piece.empty()) {
            const KaDbObjectId id = database->getKaDbObjectId(KaDbHandle(piece), false);
            if (!id.isNull())
                ids.push_back(id);
        }
        // The last piece must end the loop here: `npos + 1` wraps to 0 and would start the same
        // text again.
        rest = comma == std::wstring_view::npos ? std::wstring_view() : trimmed(rest.substr(comma + 1));
    }
}
