#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Days as the service exchanges them: "YYYY-MM-DD", a real day of the Gregorian calendar between the
// years 0001 and 9999.

// The day's number counted from 1970-01-01 (day 0); nothing when `text` is not such a day.
std::optional<std::int64_t> dayNumber(std::string_view text);

inline bool isDay(std::string_view text)
{
    return dayNumber(text).has_value();
}
