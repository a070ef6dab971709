/*
 * Converts between the system's clock and calendar functions and a Julian day with milliseconds.
 * `fromEpoch` is the way in, for the clock and for calendar fields alike, and `brokenDown` is the
 * way back, used by `calendar` and `ctime`. Both work in UTC; local time is obtained by shifting
 * the seconds before they are stored.
 */
#include "host/root/KaTimeStamp.h"

#include <chrono>
#include <ctime>

namespace {

constexpr std::int64_t kEpochJulianDay = 2440588; // 1 January 1970
constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kMsecsPerDay = kSecondsPerDay * 1000;

KaTimeStamp fromEpoch(std::int64_t seconds, std::int64_t msecs)
{
    // Whole days are split off first, so that the multiplication by 1000 stays small.
    const std::int64_t total = (seconds % kSecondsPerDay) * 1000 + msecs;
    // The remainder of a negative number is negative, so a day is added and reduced again. One
    // second before 1970 has total -1000, which gives 86399000 in the day and, below, day 2440587.
    const std::int64_t inDay = (total % kMsecsPerDay + kMsecsPerDay) % kMsecsPerDay;
    const std::int64_t day = kEpochJulianDay + seconds / kSecondsPerDay + (total - inDay) / kMsecsPerDay;
    return {static_cast<std::uint32_t>(day), static_cast<std::uint32_t>(inDay)};
}

std::tm brokenDown(const KaTimeStamp& stamp)
{
    // The subtraction is done in 64 bits, so days before 1970 give negative seconds.
    const std::time_t seconds =
        (stamp.julianDay() - kEpochJulianDay) * kSecondsPerDay + stamp.msecsPastMidnight() / 1000;
    std::tm fields{};
    gmtime_r(&seconds, &fields);
    return fields;
}

} // namespace

KaTimeStamp::KaTimeStamp(InitialValue initial)
{
    using namespace std::chrono;
    if (initial == kInitZero)
        return;
    const std::int64_t now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const std::time_t seconds = now / 1000;
    // Stays zero for universal time, so its `tm_gmtoff` adds nothing below.
    std::tm local{};
    if (initial == kInitLocalTime)
        localtime_r(&seconds, &local);
    *this = fromEpoch(seconds + local.tm_gmtoff, now % 1000);
}

KaTimeStamp::KaTimeStamp(const Calendar& calendar)
{
    std::tm fields{};
    // The `LL` constants widen the subtraction, which could overflow an `int` at its lowest
    // values. `timegm` then normalises the fields: month 13 of 2003 becomes January 2004.
    fields.tm_year = static_cast<int>(calendar.year - 1900LL);
    fields.tm_mon = static_cast<int>(calendar.month - 1LL);
    fields.tm_mday = calendar.day;
    fields.tm_hour = calendar.hour;
    fields.tm_min = calendar.minute;
    fields.tm_sec = calendar.second;
    *this = fromEpoch(timegm(&fields), calendar.millisecond);
}

KaTimeStamp::Calendar KaTimeStamp::calendar() const
{
    const std::tm t = brokenDown(*this);
    return {t.tm_year + 1900,
            t.tm_mon + 1,
            t.tm_mday,
            t.tm_hour,
            t.tm_min,
            t.tm_sec,
            static_cast<int>(msecs_ % 1000)};
}

KaTimeStamp KaTimeStamp::fromPackedValue(std::uint64_t packed)
{
    return {static_cast<std::uint32_t>(packed >> 32), static_cast<std::uint32_t>(packed)};
}

KaString KaTimeStamp::ctime() const
{
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::tm t = brokenDown(*this);
    return KaString::format(L"%s %s %2d %02d:%02d:%02d %04d", kDays[t.tm_wday], kMonths[t.tm_mon], t.tm_mday,
                            t.tm_hour, t.tm_min, t.tm_sec, t.tm_year + 1900);
}
