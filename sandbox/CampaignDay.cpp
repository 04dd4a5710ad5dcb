#include "CampaignDay.h"

#include <ctime>

namespace {

std::optional<int> digits(std::string_view text)
{
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

// "", "Z", or "+hh:mm" / "-hh:mm" from -14:00 to +14:00, as XML Schema writes a zone.
bool isZoneOffset(std::string_view text)
{
    if (text.empty() || text == "Z") {
        return true;
    }
    if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':') {
        return false;
    }
    const auto hours = digits(text.substr(1, 2));
    const auto minutes = digits(text.substr(4, 2));
    return hours && minutes && *minutes < 60 && *hours * 60 + *minutes <= 14 * 60;
}

}  // namespace

std::optional<std::int64_t> dayNumber(std::string_view text)
{
    if (text.size() < 10 || text[4] != '-' || text[7] != '-' || !isZoneOffset(text.substr(10))) {
        return std::nullopt;
    }
    const auto year = digits(text.substr(0, 4));
    const auto month = digits(text.substr(5, 2));
    const auto day = digits(text.substr(8, 2));
    if (!year || !month || !day || *year < 1) {
        return std::nullopt;
    }
    // timegm() counts in the proleptic Gregorian calendar, and moves a day that the month lacks (or a
    // month that the year lacks) on into the next one: a day that comes back changed is no day.
    std::tm date{};
    date.tm_year = *year - 1900;
    date.tm_mon = *month - 1;
    date.tm_mday = *day;
    const std::time_t midnight = timegm(&date);
    if (date.tm_mon != *month - 1 || date.tm_mday != *day) {
        return std::nullopt;
    }
    return midnight / (24 * 60 * 60);
}
