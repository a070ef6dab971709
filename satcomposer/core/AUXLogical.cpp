/*
 * Converts keyword booleans and enumerations between their words and their values. The words come
 * from virtual functions, so one routine here serves each class that supplies its own pair or
 * table.
 */
#include "satcomposer/core/AUXLogical.h"

#include "host/root/KaString.h"
#include "satcomposer/core/SCError.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>

namespace ACIS {

bool AUXLogical::SetTextValue(std::string_view word)
{
    // The class's own words decide: "F" is true for AUXLogicalFiniteInterval but false for
    // AUXLogicalTF.
    if (Ka_stricmpA(word, True()) == 0 || word == "1")
        value_ = true;
    else if (Ka_stricmpA(word, False()) == 0 || word == "0")
        value_ = false;
    else
        return false;
    return true;
}

namespace Enum {

const char* Base::Value() const
{
    const auto names = ValueNames();
    // The binary search relies on ascending values and stops at the first entry not below value_,
    // which may be a larger one, hence the equality test.
    const auto found =
        std::lower_bound(names.begin(), names.end(), value_,
                         [](const ValueName& entry, std::int32_t v) { return entry.value < v; });
    return found != names.end() && found->value == value_ ? found->name : nullptr;
}

void Base::SetValue(std::string_view text)
{
    for (const ValueName& entry : ValueNames()) {
        if (Ka_stricmpA(text, entry.name) == 0) {
            value_ = entry.value;
            return;
        }
    }
    // Names were tried first. Printing the index back refuses other spellings: for Bs_Form "3" is
    // taken, "03" parses but prints as "3" and throws, and "4" is out of range.
    std::int32_t index = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
    if (error == std::errc() && end == text.data() + text.size() && index >= 0 &&
        static_cast<std::size_t>(index) < NameCount() && std::to_string(index) == text) {
        value_ = index;
        return;
    }
    throwError(eInvalidData);
}

void Unknown::SetValue(std::string_view text)
{
    // One byte stays free for the terminator that strtol needs, as the incoming view may have
    // none.
    const std::size_t length = std::min(text.size(), kTextSize - 1);
    std::memcpy(text_, text.data(), length);
    text_[length] = '\0';
    value_ = static_cast<std::int32_t>(std::strtol(text_, nullptr, 10));
}

void Unknown::SetValue(std::int32_t value)
{
    // An int32 takes at most 11 characters, so the conversion fits and ptr marks its end.
    value_ = value;
    *std::to_chars(text_, text_ + kTextSize - 1, value).ptr = '\0';
}

} // namespace Enum
} // namespace ACIS
