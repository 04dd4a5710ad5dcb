#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Days as the service exchanges them: the account's days, "YYYY-MM-DD", real days of the Gregorian
// calendar between the years 0001 and 9999. Replies write a day with the account's zone offset, as
// xsd:date has it ("2005-01-31-08:00"); a request's day is read with or without one ("Z", "+hh:mm",
// "-hh:mm"): an offset is checked and otherwise ignored, since the day is the account's all the same.

// The account's zone: UTC-08:00, the service's Pacific time without daylight saving time, so that
// every day has the same offset.
constexpr std::string_view accountZoneOffset = "-08:00";

// The day's number counted from 1970-01-01 (day 0); nothing when `text` is not such a day. Its first
// ten characters are the day.
std::optional<std::int64_t> dayNumber(std::string_view text);
