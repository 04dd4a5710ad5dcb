/*
 * Checks which texts dayNumber() accepts as a calendar day and which number it gives them. A table
 * of labelled texts runs through one parameterised test that asks only whether a value comes back;
 * a separate test checks the numbers, with 1970-01-01 as day 0. Zone offsets appear in both: the
 * table covers their form, the second test that they leave the number alone.
 */
#include "CampaignDay.h"
#include "CaseLabel.h"

#include <gtest/gtest.h>

namespace {

struct DayCase {
    const char* label;
    const char* text;
    bool valid;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, and so shows the
// text instead of the struct's raw bytes.
void PrintTo(const DayCase& c, std::ostream* out)
{
    *out << c.text;
}

class DayForm : public ::testing::TestWithParam<DayCase> {};

TEST_P(DayForm, IsRecognised)
{
    EXPECT_EQ(dayNumber(GetParam().text).has_value(), GetParam().valid) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Days, DayForm,
    ::testing::Values(
        DayCase{"plainDay", "2005-01-31", true}, DayCase{"firstDayOfYearOne", "0001-01-01", true},
        DayCase{"lastDayOfYear9999", "9999-12-31", true}, DayCase{"leapDayOf2004", "2004-02-29", true},
        DayCase{"leapDayOf2000", "2000-02-29", true}, DayCase{"leapDayOfACommonYear", "2005-02-29", false},
        DayCase{"leapDayOf1900", "1900-02-29", false}, DayCase{"thirtyFirstOfApril", "2005-04-31", false},
        DayCase{"monthThirteen", "2005-13-01", false}, DayCase{"monthZero", "2005-00-10", false},
        DayCase{"dayZero", "2005-01-00", false}, DayCase{"yearZero", "0000-01-01", false},
        DayCase{"monthOfOneDigit", "2005-1-31", false}, DayCase{"slashes", "2005/01/31", false},
        DayCase{"dateTime", "2005-01-31T00:00:00Z", false}, DayCase{"leadingBlank", " 2005-01-31", false},
        DayCase{"letterInTheDay", "2005-01-3a", false}, DayCase{"empty", "", false},
        // With a zone offset, as xsd:date has it.
        DayCase{"pacificOffset", "2005-01-31-08:00", true}, DayCase{"utc", "2005-01-31Z", true},
        DayCase{"largestOffsetEast", "2005-01-31+14:00", true},
        DayCase{"largestOffsetWest", "2005-01-31-14:00", true},
        DayCase{"halfHourOffset", "2005-01-31+05:30", true},
        DayCase{"offsetBeyondFourteenHours", "2005-01-31+14:01", false},
        DayCase{"offsetMinutesSixty", "2005-01-31-08:60", false},
        DayCase{"offsetHourOfOneDigit", "2005-01-31-8:00", false},
        DayCase{"offsetWithoutColon", "2005-01-31-0800", false},
        DayCase{"blankBeforeTheOffset", "2005-01-31 -08:00", false},
        DayCase{"lowerCaseZ", "2005-01-31z", false},
        DayCase{"thirtiethOfFebruaryWithOffset", "2005-02-30-08:00", false}),
    caseLabel);

TEST(DayNumber, CountsCalendarDays)
{
    EXPECT_EQ(dayNumber("1970-01-01"), 0);
    EXPECT_EQ(dayNumber("1969-12-31"), -1);
    // 35 years of 365 days, 9 leap days from 1972 to 2004, and 30 days of January: 12775 + 9 + 30.
    EXPECT_EQ(dayNumber("2005-01-31"), 12814);
    EXPECT_EQ(*dayNumber("2005-02-01") - *dayNumber("2005-01-31"), 1);
    EXPECT_EQ(*dayNumber("2004-03-01") - *dayNumber("2004-02-28"), 2);  // leap year
    EXPECT_EQ(*dayNumber("1900-03-01") - *dayNumber("1900-02-28"), 1);  // not a leap year
    EXPECT_EQ(*dayNumber("2006-01-01") - *dayNumber("2005-01-01"), 365);
    // The 1969 years before 1970 hold 718685 days and 492 - 19 + 4 = 477 leap days, by Gregorian
    // rules throughout.
    EXPECT_EQ(*dayNumber("0001-01-01"), -719162);
    // An offset names the same day of the account.
    EXPECT_EQ(dayNumber("2005-01-31+09:00"), dayNumber("2005-01-31"));
    // Two empty results would be equal as well; the table above has both texts as valid.
    EXPECT_EQ(dayNumber("2005-01-31-08:00"), dayNumber("2005-01-31Z"));
}

}  // namespace
