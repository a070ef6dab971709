#pragma once

#include "host/root/KaString.h"
#include "satcomposer/core/AUXPointer.h"

#include <vector>

namespace ACIS {

/// The kept tokens of a record or subtype of unknown kind, in stream order. A token's kind is its SAB
/// tag; its text is its value as text. A reference keeps its own `AUXPointer`, resolved once with the
/// model, so that a write finds the entity whatever numbers the model has by then.
class AUXUnknownDataString {
public:
    enum Kind : int {
        kInteger = 4,
        kReal = 6,
        kShortString = 7,
        kMediumString = 8,
        kLongString = 9,
        kTrue = 10,
        kFalse = 11,
        kPointer = 12,
        kName = 13,
        kOpenBrace = 15,
        kCloseBrace = 16,
        kLiteral = 18,
        kPosition = 19,
        kDirection = 20,
        kEnumeration = 21,
        kInt64 = 23,
    };

    struct Token {
        KaAnsiString text;
        int kind;
        AUXPointer pointer; // kind 12 only
    };

    std::vector<Token> tokens;

    void add(KaAnsiString text, int kind) { tokens.push_back({std::move(text), kind, {}}); }
    /// The subtypes written inside the tokens: each opening brace that is not a back-reference.
    std::size_t subtypeCount() const;
    /// Whether text of `version` holds every token so that it reads back: a kept word ends at the first
    /// "#", and so does a string below the version that marks strings with "@".
    bool readsBackAsText(std::int64_t version) const;
    static int stringKind(std::size_t length)
    {
        return length < 256 ? kShortString : length < 65536 ? kMediumString : kLongString;
    }
};

} // namespace ACIS
