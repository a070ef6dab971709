#pragma once

#include "host/root/KaString.h"

#include <compare>
#include <cstdint>

/// A moment, or a duration, as a Julian day and the milliseconds since midnight.
class KaTimeStamp {
public:
    enum InitialValue { kInitZero = 1, kInitLocalTime = 2, kInitUniversalTime = 3 };

    /// In the Gregorian calendar, continued backwards.
    struct Calendar {
        int year = 0, month = 1, day = 1;
        int hour = 0, minute = 0, second = 0, millisecond = 0;
        bool operator==(const Calendar&) const = default;
    };

    KaTimeStamp() = default;
    explicit KaTimeStamp(InitialValue initial);
    KaTimeStamp(std::uint32_t julianDay, std::uint32_t msecsPastMidnight)
        : julianDay_(julianDay), msecs_(msecsPastMidnight)
    {}
    /// Fields outside their range carry over.
    explicit KaTimeStamp(const Calendar& calendar);

    std::uint32_t julianDay() const { return julianDay_; }
    std::uint32_t msecsPastMidnight() const { return msecs_; }
    Calendar calendar() const;

    std::uint64_t packedValue() const { return std::uint64_t{julianDay_} << 32 | msecs_; }
    static KaTimeStamp fromPackedValue(std::uint64_t packed);

    /// As "Thu Jan  1 00:00:00 2004", without a newline.
    KaString ctime() const;

    auto operator<=>(const KaTimeStamp&) const = default;

private:
    std::uint32_t julianDay_ = 0;
    std::uint32_t msecs_ = 0;
};
