/*
 * Turns single model values into the words of SAT text and back, the reader pulling from a byte
 * cursor and the writer appending to a byte buffer. Compound values such as points, vectors and
 * the header are chains of the scalar operators, so their word order is fixed by those chains. The
 * stream's version picks the form of strings, logicals and enumerations, so reading and writing
 * must use the same version. A record's fields are read in the order they were written, then the
 * terminator moves past its "#". On the writing side an opening and a closing brace also move the
 * depth that indents later line breaks, so they must come in pairs.
 */
#include "satcomposer/core/AUXStreamText.h"

#include "host/root/KaError.h"
#include "satcomposer/core/SCError.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace ACIS {

namespace {

// From this version a string's count is preceded by "@".
constexpr std::int64_t kCountedStringsMarked = 700;
// From this version logicals are written as words; below it as 1 or 0.
constexpr std::int64_t kLogicalWords = 200;
// From this version an enumeration is stored by name, below it by number.
constexpr std::int64_t kEnumerationNames = 106;
// Words of this many bytes or more are refused; the longest 64-bit decimal takes 20 with its sign.
constexpr std::size_t kNumberWord = 30;

// Strict reading: `whole` is true only if the number uses up the entire word and fits 64 bits.
// "12" passes; "12a", "+12" and an empty word do not.
std::int64_t wholeWord(std::string_view word, bool& whole)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    whole = !word.empty() && error == std::errc() && end == word.data() + word.size();
    return value;
}

// The record number of a kept reference: a whole decimal number, signed as the number reader takes
// it. One too long for 64 bits lies outside every table and so stays a reference, to no record.
std::int64_t referenceWord(std::string_view word, bool& whole)
{
    // `from_chars` takes a leading minus but no plus, so the plus is dropped here.
    if (!word.empty() && word.front() == '+')
        word.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    whole = !word.empty() && end == word.data() + word.size() &&
            (error == std::errc() || error == std::errc::result_out_of_range);
    // On overflow `from_chars` leaves the value untouched but still moves `end` past the digits.
    // The word therefore counts as whole, and the value is pinned to the limit on the side of its
    // sign.
    if (error == std::errc::result_out_of_range)
        value = word.front() == '-' ? std::numeric_limits<std::int64_t>::min()
                                    : std::numeric_limits<std::int64_t>::max();
    return value;
}

} // namespace

AUXStreamIn& AUXStreamInTextKA::operator>>(std::int64_t& value)
{
    value = bytes_.rdInt64T();
    return *this;
}

// Goes through the signed reader, matching the writer: 2^64 - 1 is written as "-1" and the cast
// restores it.
AUXStreamIn& AUXStreamInTextKA::operator>>(std::uint64_t& value)
{
    value = static_cast<std::uint64_t>(bytes_.rdInt64T());
    return *this;
}

AUXStreamIn& AUXStreamInTextKA::operator>>(PIDInt64& value)
{
    value.value = static_cast<std::uint64_t>(bytes_.rdInt64T());
    return *this;
}

AUXStreamIn& AUXStreamInTextKA::operator>>(double& value)
{
    value = bytes_.rdDoubleT();
    return *this;
}

AUXStreamIn& AUXStreamInTextKA::operator>>(AUXTerminator&)
{
    // Fields left unread in the record are skipped here too. If no "#" follows, the byte read
    // throws `eEndOfFile`.
    while (bytes_.rdUChar() != '#') {
    }
    return *this;
}

void AUXStreamInTextKA::readLogicalToken(AUXStreamBufKAIn& bytes, AUXLogical& value)
{
    if (!value.SetTextValue(bytes.rdWord(NameDefaultLen)))
        throwError(eInvalidData);
}

AUXStreamIn& AUXStreamInTextKA::operator>>(AUXLogical& value)
{
    readLogicalToken(bytes_, value);
    return *this;
}

AUXStreamIn& AUXStreamInTextKA::operator>>(Enum::Base& value)
{
    if (version_ >= kEnumerationNames)
        value.SetValue(bytes_.rdWord(NameDefaultLen));
    else
        value.SetValue(static_cast<std::int32_t>(bytes_.rdInt64T()));
    return *this;
}

AUXStreamIn& AUXStreamInTextKA::operator>>(AUXEntityName& name)
{
    name.text.assign(bytes_.rdWord(NameDefaultLen));
    return *this;
}

// The index is optional: without a leading "-" nothing but separators is consumed and the value is
// -1. "-12" gives 12, with the separator after it left unread. A "-" standing alone is invalid
// data.
AUXStreamIn& AUXStreamInTextKA::operator>>(AUXEntityIndex& index)
{
    bytes_.skipSpaces();
    if (bytes_.peek() != '-') {
        index.value = -1;
        return *this;
    }
    bytes_.rdUChar();
    const std::int64_t start = bytes_.tell();
    const std::string_view word = bytes_.rdWordInPlace(kNumberWord);
    if (word.empty())
        throwError(eInvalidData);
    bool whole = false;
    const std::int64_t number = wholeWord(word, whole);
    if (whole && number >= 0) {
        index.value = number;
    } else {
        // Not an index after all, as with "-x" or "--3". `start` lies just past the "-", so
        // stepping back one byte leaves the whole word for the next read.
        bytes_.seek(start - 1);
        index.value = -1;
    }
    return *this;
}

void AUXStreamInTextKA::readPointer(AUXStreamBufKAIn& bytes, AUXPointer& pointer)
{
    bytes.skipSpaces();
    if (bytes.peek() != '$')
        throwError(eInvalidData);
    bytes.rdUChar();
    // The number reader also consumes the one separator after the number, so "$12 " is used up
    // whole.
    pointer = AUXPointer::fromIndex(bytes.rdInt64T());
}

AUXStreamIn& AUXStreamInTextKA::operator>>(AUXPointer& pointer)
{
    readPointer(bytes_, pointer);
    return *this;
}

AUXStreamIn& AUXStreamInTextKA::operator>>(KaGePoint3d& point)
{
    return *this >> point.x >> point.y >> point.z;
}

AUXStreamIn& AUXStreamInTextKA::operator>>(KaGeVector3d& vector)
{
    return *this >> vector.x >> vector.y >> vector.z;
}

void AUXStreamInTextKA::readString(AUXStreamBufKAIn& bytes, std::int64_t version, KaAnsiString& text)
{
    if (version >= kCountedStringsMarked) {
        bytes.skipSpaces();
        if (bytes.peek() == '@')
            bytes.rdUChar();
    }
    // This consumes exactly one separator after the count, so a string's own leading blanks
    // survive: from "@5 hello " the view starts at "h". The blank after the text stays unread.
    const std::int64_t length = bytes.rdInt64T();
    // Checked before taking the view, so a count that is negative or runs past the end is reported
    // as invalid data, not as end of file.
    if (length < 0 || static_cast<std::uint64_t>(length) > bytes.bytesLeft())
        throwError(eInvalidData);
    text.assign(bytes.rdView(static_cast<std::size_t>(length)));
}

AUXStreamIn& AUXStreamInTextKA::operator>>(KaAnsiString& text)
{
    readString(bytes_, version_, text);
    return *this;
}

// Skips no separators first, so the result is empty when the cursor stands on a separator, a "#"
// or the end. The word has no length limit: it is measured byte by byte, then the cursor goes back
// and takes it in one piece.
AUXStreamIn& AUXStreamInTextKA::operator>>(AUXLiteralCharString& word)
{
    const std::size_t start = static_cast<std::size_t>(bytes_.tell());
    while (bytes_.peek() >= 0 && bytes_.peek() != '#' && !AUXStreamBufKAIn::isSeparator(bytes_.peek()))
        bytes_.rdUChar();
    const std::size_t end = static_cast<std::size_t>(bytes_.tell());
    bytes_.seek(static_cast<std::int64_t>(start));
    word.text.assign(bytes_.rdView(end - start));
    return *this;
}

// Collects the rest of a record as typed tokens. The closing "#" stays unread for the terminator;
// reaching the end of the bytes before it throws.
AUXStreamIn& AUXStreamInTextKA::operator>>(AUXUnknownDataString& kept)
{
    using Kind = AUXUnknownDataString::Kind;
    for (;;) {
        bytes_.skipSpaces();
        const int next = bytes_.peek();
        if (next < 0)
            throw KaError(eEndOfFile);
        if (next == '#')
            return *this;
        // Below the version that marks strings with "@", a word that begins with one is a word.
        if (next == '@' && version_ >= kCountedStringsMarked) {
            KaAnsiString text;
            *this >> text;
            // The kind is worked out before the call, since the text is moved from there.
            const int kind = AUXUnknownDataString::stringKind(text.size());
            kept.add(std::move(text), kind);
            continue;
        }
        // A reference is "$" and a record number; any other word after a "$" is a word, not a
        // reference to record 0.
        if (next == '$') {
            const std::int64_t start = bytes_.tell();
            bytes_.rdUChar();
            bool whole = false;
            std::int64_t index = 0;
            try {
                // An overlong word throws here; it then counts as no reference and is read again
                // below as a plain word, which has no limit.
                index = referenceWord(bytes_.rdWordInPlace(kNumberWord), whole);
            } catch (const SCException&) {
            }
            if (whole) {
                // The text is rebuilt from the number, so "$+07" is kept as "7".
                kept.tokens.push_back(
                    {KaAnsiString(std::to_string(index)), Kind::kPointer, AUXPointer::fromIndex(index)});
                continue;
            }
            bytes_.seek(start);
        }
        AUXLiteralCharString word;
        *this >> word;
        // In these versions "$a$b" is kept as "_a_b".
        if (version_ < kCountedStringsMarked)
            std::replace(word.text.begin(), word.text.end(), '$', '_');
        if (word.text.empty())
            throwError(eInvalidData);
        // A brace counts only as a word of its own; "{a" is a literal.
        const int kind = word.text == "{"   ? Kind::kOpenBrace
                         : word.text == "}" ? Kind::kCloseBrace
                                            : Kind::kLiteral;
        kept.add(std::move(word.text), kind);
    }
}

// Skips whatever precedes the brace, whereas the closing brace below tolerates only separators
// before it.
AUXStreamIn& AUXStreamInTextKA::operator>>(AUXBeginSubType&)
{
    while (bytes_.rdUChar() != '{') {
    }
    return *this;
}

AUXStreamIn& AUXStreamInTextKA::operator>>(AUXEndSubType&)
{
    bytes_.skipSpaces();
    if (bytes_.peek() != '}')
        throwError(eInvalidData);
    bytes_.rdUChar();
    return *this;
}

AUXStreamIn& AUXStreamInTextKA::operator>>(AUXHeader& header)
{
    return *this >> header.version >> header.recordCount >> header.bodyCount >> header.flags;
}

void AUXStreamOutTextKA::word(std::string_view text)
{
    bytes_.write(text);
    bytes_.wrChar(' ');
}

AUXStreamOut& AUXStreamOutTextKA::operator<<(std::int64_t value)
{
    bytes_.wrDecimal(value);
    bytes_.wrChar(' ');
    return *this;
}

AUXStreamOut& AUXStreamOutTextKA::operator<<(std::uint64_t value)
{
    return *this << static_cast<std::int64_t>(value);
}

AUXStreamOut& AUXStreamOutTextKA::operator<<(double value)
{
    // A whole number goes as an integer only while the model's resolution cannot tell it from its
    // neighbours, and only when it fits one.
    constexpr double kLongRange = 9.2e18;
    // With a resolution of 1e-6, 5.0 is written as "5", while 2000000.0 gives a product of 2 and
    // goes out as a real. The range limit sits just under 2^63, beyond which the cast would be
    // undefined.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) * resolution_ < 1 &&
        std::fabs(value) < kLongRange)
        return *this << static_cast<std::int64_t>(value);
    RealDigits digits;
    word(realChars(value, digits));
    return *this;
}

// The reader takes the line break and the tabs as separators, so the layout does not alter the
// values.
AUXStreamOut& AUXStreamOutTextKA::operator<<(const AUXNewLine&)
{
    bytes_.write("\r\n");
    for (std::int64_t i = 0; i < depth_; ++i)
        bytes_.wrChar('\t');
    return *this;
}

AUXStreamOut& AUXStreamOutTextKA::operator<<(const AUXEntityName& name)
{
    word(name.text);
    return *this;
}

AUXStreamOut& AUXStreamOutTextKA::operator<<(const AUXPointer& pointer)
{
    bytes_.wrChar('$');
    return *this << pointer.GetIndex();
}

AUXStreamOut& AUXStreamOutTextKA::operator<<(const AUXLogical& value)
{
    if (version_ >= kLogicalWords)
        word(value.Value());
    else
        *this << std::int64_t{value.value() ? 1 : 0};
    return *this;
}

AUXStreamOut& AUXStreamOutTextKA::operator<<(const Enum::Base& value)
{
    const char* name = value.Value();
    if (version_ >= kEnumerationNames) {
        if (name) {
            word(name);
            return *this;
        }
        // A reader takes a number here only below the count of names; a value beyond them has no text
        // form that reads back.
        if (value.value() < 0 || static_cast<std::size_t>(value.value()) >= value.NameCount())
            throwError(eInvalidData);
    }
    // Reached below the version of names, or for a nameless value that passed the range check.
    return *this << std::int64_t{value.value()};
}

AUXStreamOut& AUXStreamOutTextKA::operator<<(const KaGePoint3d& point)
{
    return *this << point.x << point.y << point.z;
}

AUXStreamOut& AUXStreamOutTextKA::operator<<(const KaGeVector3d& vector)
{
    return *this << vector.x << vector.y << vector.z;
}

AUXStreamOut& AUXStreamOutTextKA::operator<<(const AUXTerminator&)
{
    bytes_.write("#\r\n");
    return *this;
}

AUXStreamOut& AUXStreamOutTextKA::operator<<(const AUXEntityIndex& index)
{
    bytes_.wrChar('-');
    return *this << index.value;
}

// "hello" becomes "@5 hello ", or "5 hello " in versions without the mark. The count is in bytes
// and excludes the closing blank.
AUXStreamOut& AUXStreamOutTextKA::operator<<(std::string_view text)
{
    if (version_ >= kCountedStringsMarked)
        bytes_.wrChar('@');
    *this << static_cast<std::int64_t>(text.size());
    word(text);
    return *this;
}

AUXStreamOut& AUXStreamOutTextKA::operator<<(const AUXLiteralCharString& literal)
{
    word(literal.text);
    return *this;
}

AUXStreamOut& AUXStreamOutTextKA::operator<<(const AUXBeginSubType&)
{
    word("{");
    // Raised after the brace is written, so only line breaks that follow are indented deeper.
    ++depth_;
    return *this;
}

AUXStreamOut& AUXStreamOutTextKA::operator<<(const AUXEndSubType&)
{
    word("}");
    --depth_;
    return *this;
}

// The flags come from the version; `header.flags` is not written.
AUXStreamOut& AUXStreamOutTextKA::operator<<(const AUXHeader& header)
{
    return *this << header.version << header.recordCount << header.bodyCount
                 << headerFlagsForVersion(header.version);
}

} // namespace ACIS
