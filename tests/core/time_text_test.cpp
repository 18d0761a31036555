/*
 * Checks how TimeText writes a time of day by a pattern, a time mark and two designators. Each row
 * fills a TRegionalFormats and compares the text; a separate test covers an empty designator.
 */
#include <gtest/gtest.h>

#include "tests/support/row_name.h"

#include "core/time_text.h"

namespace tallbrio {
namespace {

struct TimeCase {
    const char* name;
    const char* pattern;
    char timeMark;
    TimeOfDay time;
    const char* text;
};

class TimeTextTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeTextTest, WritesThePattern) {
    const TimeCase& c = GetParam();
    TRegionalFormats formats;
    formats.LongTimePattern = c.pattern;
    formats.TimeMark = c.timeMark;
    formats.AmText = "AM";
    formats.PmText = "PM";
    EXPECT_EQ(TimeText(c.time, formats), c.text);
}

// The ':' in a pattern stands for TimeMark, so '.' turns "hh:mm:ss" into "09.05.00". With AMPM the
// hour runs from 1 to 12: 0 becomes 12 AM, 12 stays 12 PM and 13 becomes 1 PM.
INSTANTIATE_TEST_SUITE_P(
    Patterns, TimeTextTest,
    ::testing::Values(
        TimeCase{"TwentyFour", "hh:mm:ss", ':', {14, 3, 7}, "14:03:07"},
        TimeCase{"TwentyFourMidnight", "hh:mm:ss", ':', {0, 0, 0}, "00:00:00"},
        TimeCase{"NoLeadingZero", "h:mm:ss", ':', {9, 5, 0}, "9:05:00"},
        TimeCase{"OtherTimeMark", "hh:mm:ss", '.', {9, 5, 0}, "09.05.00"},
        TimeCase{"TenPastMidnight", "h:mm:ss AMPM", ':', {0, 10, 0}, "12:10:00 AM"},
        TimeCase{"Noon", "h:mm:ss AMPM", ':', {12, 0, 0}, "12:00:00 PM"},
        TimeCase{"Afternoon", "h:mm:ss AMPM", ':', {13, 5, 0}, "1:05:00 PM"},
        TimeCase{"BeforeNoon", "h:mm:ss AMPM", ':', {11, 59, 59}, "11:59:59 AM"},
        TimeCase{"DesignatorFirst", "AMPM hh:mm:ss", ':', {13, 5, 9}, "PM 01:05:09"},
        TimeCase{"DesignatorFirstMidnight", "AMPM hh:mm:ss", ':', {0, 0, 1}, "AM 12:00:01"}),
    RowName());

// Only the designator's own text vanishes; the space before it in the pattern remains.
TEST(TimeText, EmptyDesignatorLeavesItsSpace) {
    TRegionalFormats formats;
    formats.LongTimePattern = "h:mm:ss AMPM";
    formats.AmText = "";
    EXPECT_EQ(TimeText({8, 0, 0}, formats), "8:00:00 ");
}

} // namespace
} // namespace tallbrio
