/*
 * Fills in the header's owner texts, prints reals with 17 significant digits and picks the header
 * flags of a version.
 */
#include "satcomposer/core/AUXTypes.h"

#include "host/root/KaTimeStamp.h"

#include <charconv>

namespace ACIS {

void AUXOwnerInfo::SetToCurrentTime(long version)
{
    // 22300 gives "ACIS 223.00 NT"; 21207 gives "ACIS 212.07 NT".
    acisVersion = KaAnsiString::format("ACIS %ld.%02ld NT", version / 100, version % 100);
    product = "Brenvik Sollar Group SAT Composer";
    date = "Thu Jan 1 00:00:00 2004";
    date = KaTimeStamp(KaTimeStamp::kInitUniversalTime).ctime().toUtf8();
}

std::string_view realChars(double value, RealDigits& digits)
{
    constexpr int kSignificantDigits = 17;
    // The longest result has 24 characters, so 40 are enough. No terminating zero is written, and
    // the view points into `digits`, which must outlive it.
    const auto end =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, kSignificantDigits)
            .ptr;
    return {digits, static_cast<std::size_t>(end - digits)};
}

KaAnsiString realText(double value)
{
    RealDigits digits;
    return KaAnsiString(realChars(value, digits));
}

std::int64_t headerFlagsForVersion(std::int64_t version)
{
    struct Row {
        std::int64_t version, flags;
    };
    static constexpr Row kFlags[] = {{21500, 24}, {21600, 8}, {21700, 4}, {21800, 12}, {22300, 4}};
    constexpr std::int64_t kOtherFlags = 26;
    if (version < 21200)
        return 0;
    // Only exact versions match: 21500 gives 24, but 21501 gives 26.
    for (const Row& row : kFlags)
        if (row.version == version)
            return row.flags;
    return kOtherFlags;
}

} // namespace ACIS
