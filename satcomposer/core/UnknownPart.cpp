/*
 * Carries the tokens of a record that no class understands from input to output, remembering the
 * version they were read at. Pointers among them are resolved between the two like those of known
 * fields. Reading and writing both advance the File's subtype numbering by the same count.
 */
#include "satcomposer/core/UnknownPart.h"

#include "satcomposer/core/File.h"

#include <algorithm>

namespace ACIS {

std::size_t AUXUnknownDataString::subtypeCount() const
{
    std::size_t count = 0;
    // A subtype is an open brace whose next token is not "ref", since that word marks a
    // back-reference. Writing i + 1 on the left keeps an empty list from wrapping size() below
    // zero.
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i)
        count += tokens[i].kind == kOpenBrace && Ka_stricmpA(tokens[i + 1].text, "ref") != 0;
    return count;
}

namespace {

// From this version text marks a string with "@", so that its length, not a "#", ends it.
constexpr std::int64_t kStringsMarkedFrom = 700;

bool isString(int kind)
{
    return kind == AUXUnknownDataString::kShortString || kind == AUXUnknownDataString::kMediumString ||
           kind == AUXUnknownDataString::kLongString;
}

} // namespace

bool AUXUnknownDataString::readsBackAsText(std::int64_t version) const
{
    return std::none_of(tokens.begin(), tokens.end(), [&](const Token& token) {
        // A "#" inside a string spoils the text at version 699 but not at 700; inside a literal it
        // does so at every version.
        const bool endsAtHash =
            token.kind == kLiteral || (isString(token.kind) && version < kStringsMarkedFrom);
        return endsAtHash && token.text.find('#') != std::string::npos;
    });
}

AUXStreamIn& UnknownPart::Import(AUXStreamIn& in)
{
    version_ = in.version();
    in >> tokens_;
    numberSubtypes();
    return in;
}

void UnknownPart::numberSubtypes(const File& file, const AUXUnknownDataString& tokens)
{
    // The numbers returned are dropped; only the advance of the File's counter matters.
    for (std::size_t i = tokens.subtypeCount(); i > 0; --i)
        file.GetNextSubIndex();
}

void UnknownPart::ResolvePointers(bool explode)
{
    for (AUXUnknownDataString::Token& token : tokens_.tokens)
        if (token.kind == AUXUnknownDataString::kPointer)
            token.pointer.ResolvePointer(GetFile(), explode);
}

AUXStreamOut& UnknownPart::Export(AUXStreamOut& out) const
{
    numberSubtypes();
    return out << tokens_;
}

} // namespace ACIS
