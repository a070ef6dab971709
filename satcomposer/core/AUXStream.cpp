/*
 * Holds what the text and binary streams share: the owner information, the end markers, the replay
 * of kept tokens and the roll-back. The replay turns the text of a token back into a typed value
 * and sends it through the virtual operators, so one list of tokens can come out in either form. A
 * mark and its roll-back belong to the same stream and the same File.
 */
#include "satcomposer/core/AUXStream.h"

#include "satcomposer/core/File.h"
#include "satcomposer/core/SCError.h"

#include <algorithm>
#include <charconv>

namespace ACIS {

namespace {

constexpr std::int64_t kDollarKept = 700;

// from_chars leaves the value alone when it cannot convert, so empty or overflowing text gives 0.
std::int64_t decimal(std::string_view text)
{
    std::int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// from_chars ignores the locale, so the decimal point is a dot on every host.
double real(std::string_view text)
{
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

AUXStreamIn& AUXStreamIn::operator>>(AUXOwnerInfo& info)
{
    return *this >> info.product >> info.acisVersion >> info.date >> info.units >> info.resabs >> info.resnor;
}

void AUXStreamIn::readTerminator(bool)
{
    AUXTerminator terminator;
    *this >> terminator;
}

AUXStreamOut& AUXStreamOut::operator<<(const AUXOwnerInfo& info)
{
    return *this << info.product << info.acisVersion << info.date << AUXNewLine{} << info.units << info.resabs
                 << info.resnor << AUXNewLine{};
}

AUXStreamOut& AUXStreamOut::operator<<(const AUXEndOfACISData&)
{
    return *this << AUXEntityName{"End-of-ACIS-data"} << AUXNewLine{};
}

AUXStreamOut& AUXStreamOut::operator<<(const AUXEndOfASMData&)
{
    return *this << AUXEntityName{"End-of-ASM-data"} << AUXNewLine{};
}

AUXStreamOut& AUXStreamOut::operator<<(const AUXUnknownDataString& kept)
{
    using Kind = AUXUnknownDataString::Kind;
    // For version 600 in text, "a$b" goes out as "a_b"; from 700 on, or in SAB, it stays as it is.
    const bool dollarsReplaced = !binary_ && version_ < kDollarKept;
    const auto cleaned = [&](const KaAnsiString& text) {
        KaAnsiString copy = text;
        if (dollarsReplaced)
            std::replace(copy.begin(), copy.end(), '$', '_');
        return copy;
    };
    for (const AUXUnknownDataString::Token& token : kept.tokens) {
        switch (token.kind) {
        case Kind::kInteger: *this << decimal(token.text); break;
        case Kind::kReal: *this << real(token.text); break;
        case Kind::kShortString:
        case Kind::kMediumString:
        case Kind::kLongString: *this << cleaned(token.text); break;
        case Kind::kTrue:
        case Kind::kFalse:
            if (binary_)
                *this << AUXLogicalPlain(token.kind == Kind::kTrue);
            else
                *this << AUXLogical10(token.kind == Kind::kTrue);
            break;
        case Kind::kPointer: *this << token.pointer; break;
        case Kind::kName: *this << AUXEntityName{token.text}; break;
        case Kind::kOpenBrace: *this << AUXBeginSubType{}; break;
        case Kind::kCloseBrace: *this << AUXEndSubType{}; break;
        case Kind::kLiteral: *this << AUXLiteralCharString{cleaned(token.text)}; break;
        case Kind::kPosition:
        case Kind::kDirection: {
            KaGeVector3d v;
            std::string_view rest = token.text;
            // For "1 0 2.5" the first pass reads 1 and leaves "0 2.5". At the last number find
            // answers npos; without the first min, blank + 1 would wrap to 0. Numbers that are
            // missing read as 0.
            for (int i = 0; i < 3; ++i) {
                const std::size_t blank = std::min(rest.find(' '), rest.size());
                v[i] = real(rest.substr(0, blank));
                rest.remove_prefix(std::min(blank + 1, rest.size()));
            }
            if (token.kind == Kind::kPosition)
                *this << KaGePoint3d{v.x, v.y, v.z};
            else
                *this << v;
            break;
        }
        case Kind::kEnumeration: {
            Enum::Unknown value;
            value.SetValue(std::string_view(token.text));
            *this << value;
            break;
        }
        // The cast picks the overload for 64-bit values; without it the value would go out as an
        // ordinary integer. A negative value keeps its bits.
        case Kind::kInt64: *this << static_cast<std::uint64_t>(decimal(token.text)); break;
        default: throwError(eInvalidData);
        }
    }
    return *this;
}

AUXStreamOut::Mark AUXStreamOut::mark(const File& file) const
{
    return {bytes_.tell(), depth_, file.GetSubIndex()};
}

void AUXStreamOut::rollBack(const Mark& mark, File& file)
{
    bytes_.truncate(mark.position);
    depth_ = mark.depth;
    // The numbers must go with the bytes: one that stayed would stand for a subtype whose text has
    // just been cut off.
    file.forgetSubtypeNumbersFrom(mark.subtypeCounter);
}

} // namespace ACIS
