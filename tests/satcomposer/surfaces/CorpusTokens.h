/*
 * Splits a SAT text or SAB model into records of string tokens, in which form tests can compare
 * models. recordTokensOf picks the form from the opening bytes, skips the header and gathers
 * tokens up to an end or history marker; for SAB it calls sabToken, which moves one shared offset
 * forward over the bytes. SAB data that is cut short or has an unknown tag throws. Lists from the
 * two forms do not match token for token: text splits a position into three tokens and keeps a
 * string's "@7" length as its own, while SAB gives one token for each.
 */
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace test {

/// The tokens of one record, its name first and its terminator left out.
using RecordTokens = std::vector<std::string>;

namespace detail {

template <class T>
T take(std::string_view bytes, std::size_t& at)
{
    // The offset is tested first so that the subtraction cannot wrap below zero.
    if (at > bytes.size() || bytes.size() - at < sizeof(T))
        throw std::runtime_error("short SAB token");
    T value;
    // Copied rather than cast, since a value may start at any offset; the bytes are taken in the
    // machine's own order.
    std::memcpy(&value, bytes.data() + at, sizeof(T));
    at += sizeof(T);
    return value;
}

inline std::string real(double value)
{
    char text[32];
    // Seventeen significant digits bring every finite double back exactly: 0.1 becomes
    // 0.10000000000000001.
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

inline std::string counted(std::string_view bytes, std::size_t& at, std::size_t length)
{
    if (at > bytes.size() || bytes.size() - at < length)
        throw std::runtime_error("short SAB string");
    std::string text(bytes.substr(at, length));
    at += length;
    return text;
}

/// One SAB token as text; the terminator is "#".
inline std::string sabToken(std::string_view bytes, std::size_t& at)
{
    switch (take<std::uint8_t>(bytes, at)) {
    case 4: return std::to_string(take<std::int32_t>(bytes, at));
    case 6: return real(take<double>(bytes, at));
    case 7: return counted(bytes, at, take<std::uint8_t>(bytes, at));
    case 8: return counted(bytes, at, take<std::uint16_t>(bytes, at));
    // A negative length turns into a huge unsigned one, which counted rejects as a short string.
    case 9: return counted(bytes, at, static_cast<std::size_t>(take<std::int32_t>(bytes, at)));
    case 10: return "T";
    case 11: return "F";
    case 12: return "$" + std::to_string(take<std::int32_t>(bytes, at));
    case 13: return counted(bytes, at, take<std::uint8_t>(bytes, at));
    case 14: {
        // A name part is followed by the rest of the name, read by recursion: "plane" and then
        // "surface" give "plane-surface". The part is read in its own statement because the offset
        // must pass it first.
        const std::string part = counted(bytes, at, take<std::uint8_t>(bytes, at));
        return part + "-" + sabToken(bytes, at);
    }
    case 15: return "{";
    case 16: return "}";
    case 17: return "#";
    case 18: return counted(bytes, at, static_cast<std::size_t>(take<std::int32_t>(bytes, at)));
    case 19:
    case 20: {
        std::string text = real(take<double>(bytes, at));
        text += " " + real(take<double>(bytes, at));
        return text + " " + real(take<double>(bytes, at));
    }
    case 21: return std::to_string(take<std::int32_t>(bytes, at));
    case 23: {
        // The low half goes through an unsigned type so that its top bit is not taken as a sign:
        // low -1 with high 0 gives 4294967295, and with high -1 gives -1.
        const auto low = static_cast<std::uint32_t>(take<std::int32_t>(bytes, at));
        const auto high = static_cast<std::int64_t>(take<std::int32_t>(bytes, at));
        return std::to_string(high * 4294967296LL + low);
    }
    default:
        // The offset already stands one past the tag here, hence the step back to print it.
        throw std::runtime_error("unknown SAB tag " + std::to_string(int(bytes[at - 1])) + " at " +
                                 std::to_string(at));
    }
}

} // namespace detail

/// True for the end marker and for the marks that open a history section, which ends the model's records.
inline bool endsRecords(std::string_view token)
{
    return token == "End-of-ACIS-data" || token == "End-of-ASM-data" ||
           token == "Begin-of-ACIS-History-Data" || token == "Begin-of-ASM-History-Data";
}

/// The records of a SAT text or SAB model, the header left out, up to the end marker or the history.
inline std::vector<RecordTokens> recordTokensOf(std::string_view model)
{
    // One record is open from the start and each "#" opens the next, so a last one is left over.
    std::vector<RecordTokens> records(1);
    auto add = [&](std::string token) {
        if (token == "#")
            records.emplace_back();
        else if (!token.empty())
            records.back().push_back(std::move(token));
    };
    constexpr std::size_t kMarker = 15, kHeaderWords = 4, kHeaderTokens = 6;
    const bool binary = model.substr(0, kMarker).find("BinaryFile") != std::string_view::npos;
    if (binary) {
        std::size_t at = kMarker + 4 * kHeaderWords;
        for (std::size_t skipped = 0; skipped < kHeaderTokens; ++skipped)
            detail::sabToken(model, at);
        // The marker is read into the token and tested before the body runs, so it is not added to
        // a record.
        for (std::string token; at < model.size() && !endsRecords(token = detail::sabToken(model, at));)
            add(token);
    } else {
        std::size_t at = 0;
        constexpr int kHeaderLines = 3;
        for (int line = 0; line < kHeaderLines && at < model.size(); ++line)
            at = std::min(model.find('\n', at), model.size()) + 1;
        std::string word;
        for (; at < model.size(); ++at) {
            const char c = model[at];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                if (endsRecords(word))
                    break;
                add(std::exchange(word, {}));
            } else if (c == '#' && word.empty()) {
                // A "#" ends a record only where a word would start; inside a word, as in "a#b",
                // it is kept as a character.
                add("#");
            } else {
                word += c;
            }
        }
    }
    // Drops the record opened by the last "#"; tokens after that terminator go with it.
    records.pop_back();
    return records;
}

} // namespace test
