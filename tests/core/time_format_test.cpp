// How a C-library time format decides the clock: hours, leading zero, designator, mark.

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/time_format.h"
#include "tests/support/row_name.h"

namespace tallbrio {
namespace {

// One format with the traits expected of it. An expected nullopt means that the format doesn't
// settle that trait, which differs from false.
struct TimeFormatCase {
    const char* name;
    const char* timeFormat;
    const char* ampmFormat;
    std::optional<bool> twentyFour;
    std::optional<bool> leadingZero;
    std::optional<bool> designatorFirst;
    std::optional<std::string> separator;
};

class TimeFormatTest : public ::testing::TestWithParam<TimeFormatCase> {};

// Each trait is compared as an optional, so a trait filled in without grounds fails just as a
// wrong one does.
TEST_P(TimeFormatTest, ReadsTheClock) {
    const TimeFormatCase& c = GetParam();
    const TimeFormatTraits traits = ReadTimeFormat(c.timeFormat, c.ampmFormat);
    EXPECT_EQ(traits.twentyFourHour, c.twentyFour);
    EXPECT_EQ(traits.hourLeadingZero, c.leadingZero);
    EXPECT_EQ(traits.designatorFirst, c.designatorFirst);
    EXPECT_EQ(traits.separator, c.separator);
}

// The separator is the whole text between hour and minute: "." from "%H.%M", and in the Korean row
// three bytes plus a space. "%r" takes its layout from the second format, and with that empty
// still gives a twelve-hour clock with a leading zero. In "%%H %H:%M" the first "%%" is a literal
// percent sign, so the hour is the later "%H". "%H" alone settles the clock but no separator;
// "%M:%S" has a colon, yet without an hour nothing is settled.
INSTANTIATE_TEST_SUITE_P(
    Formats, TimeFormatTest,
    ::testing::Values(
        TimeFormatCase{"Iso", "%T", "", true, true, false, ":"},
        TimeFormatCase{"Norwegian", "kl. %H.%M %z", "", true, true, false, "."},
        TimeFormatCase{"AmPmFromR", "%r", "%I:%M:%S %p", false, true, false, ":"},
        TimeFormatCase{"RWithoutAmPmFormat", "%r", "", false, true, false, ":"},
        TimeFormatCase{"NoZeroHour", "%k:%M:%S", "", true, false, false, ":"},
        TimeFormatCase{"NoZeroTwelve", "%l:%M:%S %P %Z", "", false, false, false, ":"},
        TimeFormatCase{"DashFlag", "%-H:%M", "", true, false, false, ":"},
        TimeFormatCase{"UnderscoreFlag", "%_I:%M %p", "", false, false, false, ":"},
        TimeFormatCase{"ModifierO", "%OH:%OM:%OS", "", true, true, false, ":"},
        TimeFormatCase{"DesignatorFirst", "%p %I:%M:%S", "", false, true, true, ":"},
        TimeFormatCase{"ShortR", "%R", "", true, true, false, ":"},
        TimeFormatCase{"Korean", "%H\xEC\x8B\x9C %M\xEB\xB6\x84", "", true, true, false,
                       "\xEC\x8B\x9C "},
        TimeFormatCase{"PercentLiteral", "%%H %H:%M", "", true, true, false, ":"},
        TimeFormatCase{"NoMinutesAfterHour", "%H", "", true, true, false, std::nullopt},
        TimeFormatCase{"NoHour", "%M:%S", "", std::nullopt, std::nullopt, std::nullopt,
                       std::nullopt}),
    RowName());

} // namespace
} // namespace tallbrio
