#include "hv/module/XmlNesting.h"

#include "common/Limits.h"
#include "host/root/KaError.h"

#include <optional>

namespace {

constexpr std::string_view kDeclaration = "<?xml";
constexpr std::string_view kDeclarationEnd = "?>";
constexpr std::string_view kComment = "<!--";
constexpr std::string_view kCommentEnd = "-->";
constexpr std::string_view kCharacterData = "<![CDATA[";
constexpr std::string_view kCharacterDataEnd = "]]>";
constexpr unsigned char kFirstWideByte = 127;

[[noreturn]] void refuse(const wchar_t* message)
{
    throw KaError(eInvalidInput, message);
}

// The position after `end`, searched from `at`; the text's end when there is none.
std::size_t skipPast(std::string_view text, std::size_t at, std::string_view end)
{
    const std::size_t found = at < text.size() ? text.find(end, at) : std::string_view::npos;
    return found == std::string_view::npos ? text.size() : found + end.size();
}

bool startsWithAnyCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if ((text[i] | 0x20) != (prefix[i] | 0x20))
            return false;
    }
    return true;
}

// What the parser takes for the first character of an element's name.
bool isNameStart(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= kFirstWideByte || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || c == '_';
}

bool isPlainValueCharacter(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' ||
           c == '_' || c == '-' || c == ':';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// What the parser drops as a text of blanks alone: the vertical tab and the form feed count too.
bool isTextBlank(char c)
{
    return isBlank(c) || c == '\v' || c == '\f';
}

std::size_t skipBlanks(std::string_view text, std::size_t at)
{
    while (at < text.size() && isBlank(text[at]))
        ++at;
    return at;
}

// Pseudo-attributes whose values hold no blank and no quote, so that every reading of them ends alike.
bool isPlainDeclaration(std::string_view inside)
{
    for (std::size_t at = skipBlanks(inside, 0); at < inside.size(); at = skipBlanks(inside, at)) {
        const std::size_t nameStart = at;
        while (at < inside.size() && isPlainValueCharacter(inside[at]))
            ++at;
        at = skipBlanks(inside, at);
        if (at == nameStart || at >= inside.size() || inside[at] != '=')
            return false;
        at = skipBlanks(inside, at + 1);
        if (at >= inside.size() || (inside[at] != '"' && inside[at] != '\''))
            return false;
        const char quote = inside[at++];
        while (at < inside.size() && isPlainValueCharacter(inside[at]))
            ++at;
        if (at >= inside.size() || inside[at] != quote)
            return false;
        ++at;
    }
    return true;
}

std::size_t skipDeclaration(std::string_view text, std::size_t at)
{
    const std::size_t end = text.find(kDeclarationEnd, at);
    if (end == std::string_view::npos ||
        !isPlainDeclaration(text.substr(at + kDeclaration.size(), end - at - kDeclaration.size())))
        refuse(L"The XML declaration is damaged");
    return end + kDeclarationEnd.size();
}

// The position after the '>' that closes a start tag, quotes honoured, and whether it closed the element.
std::size_t skipStartTag(std::string_view text, std::size_t at, bool& selfClosing)
{
    char quote = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (quote) {
            quote = c == quote ? 0 : quote;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            selfClosing = text[at - 1] == '/';
            return at + 1;
        }
    }
    selfClosing = true;
    return at;
}

// The blank that a character reference at `at` stands for, as the parser decodes it, with the position
// after it; none for a reference to anything else.
std::optional<char> blankReference(std::string_view text, std::size_t& at)
{
    std::size_t next = at + 2;
    const bool hex = next < text.size() && text[next] == 'x';
    next += hex ? 1 : 0;
    unsigned value = 0;
    const std::size_t digits = next;
    for (; next < text.size() && text[next] != ';'; ++next) {
        const char c = text[next];
        const int digit = c >= '0' && c <= '9'                            ? c - '0'
                          : hex && (c | 0x20) >= 'a' && (c | 0x20) <= 'f' ? (c | 0x20) - 'a' + 10
                                                                          : -1;
        if (digit < 0 || value > ' ')
            return std::nullopt;
        value = value * (hex ? 16 : 10) + unsigned(digit);
    }
    if (next == digits || next >= text.size() || !isTextBlank(char(value)) || value > ' ')
        return std::nullopt;
    at = next + 1;
    return char(value);
}

// Notes the content from `at` when it is blanks alone, written as they are or as references, up to an
// end tag.
void noteBlankContent(std::string_view text, std::size_t at, std::vector<KaHv::XmlRange>& blanks)
{
    KaHv::XmlRange content{at, at, {}};
    while (content.end < text.size()) {
        const char c = text[content.end];
        if (isTextBlank(c)) {
            content.text.push_back(c);
            ++content.end;
        } else if (text.substr(content.end).starts_with("&#")) {
            const std::optional<char> blank = blankReference(text, content.end);
            if (!blank)
                return;
            content.text.push_back(*blank);
        } else {
            break;
        }
    }
    if (content.end > content.begin && text.substr(content.end).starts_with("</"))
        blanks.push_back(std::move(content));
}

// The position after the markup that starts at the '<' at `at`, with the change it makes to `depth`.
// A start tag whose element holds only blanks adds them to `blanks`, when given.
std::size_t skipMarkup(std::string_view text, std::size_t at, int& depth, std::vector<KaHv::XmlRange>* blanks)
{
    const std::string_view rest = text.substr(at);
    if (startsWithAnyCase(rest, kDeclaration))
        return skipDeclaration(text, at);
    if (rest.starts_with(kComment))
        return skipPast(text, at + kComment.size(), kCommentEnd);
    if (rest.starts_with(kCharacterData))
        return skipPast(text, at + kCharacterData.size(), kCharacterDataEnd);
    if (rest.size() > 1 && rest[1] == '/') {
        // An end tag outside every element is no end of one: the parser skips it.
        depth = depth > 0 ? depth - 1 : 0;
        return skipPast(text, at, ">");
    }
    if (rest.size() > 1 && isNameStart(rest[1])) {
        bool selfClosing = false;
        const std::size_t end = skipStartTag(text, at + 1, selfClosing);
        if (!selfClosing && ++depth > halvex::kMaxNesting)
            refuse(L"The XML document is nested too deeply");
        if (blanks && !selfClosing)
            noteBlankContent(text, end, *blanks);
        return end;
    }
    // Anything else is markup that the parser keeps unread up to the next '>'.
    return skipPast(text, at + 1, ">");
}

} // namespace

void KaHv::checkXmlNesting(std::string_view text, std::vector<XmlRange>* blankContents)
{
    int depth = 0;
    for (std::size_t at = text.find('<'); at < text.size(); at = text.find('<', at))
        at = skipMarkup(text, at, depth, blankContents);
}
