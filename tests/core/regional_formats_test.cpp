/*
 * Feeds ReadRegionalFormats with locale sources whose answers are fixed in the test, so the
 * results don't depend on the machine's own settings. FakeLocale looks each item up in a map given
 * by the test; an item left out is a failed lookup and brings out the default. The parameterized
 * rows run from such a map to one expected LongTimePattern. SwitchingLocale instead changes its
 * answer once the user's default is selected, which tells ReadUserRegionalFormats apart from
 * ReadRegionalFormats.
 */
#include <cstdlib>
#include <map>

#include <gtest/gtest.h>

#include "tests/support/row_name.h"

#include "core/regional_formats.h"

namespace tallbrio {
namespace {

// Answers what it was told; everything else is a failed lookup.
class FakeLocale final : public LocaleSource {
public:
    FakeLocale(std::map<LocaleItem, std::string> items) : items_(std::move(items)) {}
    std::optional<std::string> Lookup(LocaleItem item) const override {
        const auto found = items_.find(item);
        if (found == items_.end())
            return std::nullopt;
        return found->second;
    }
    // Does nothing, since the map holds the same answers whichever locale is selected.
    void SelectUserDefault() override {}

private:
    std::map<LocaleItem, std::string> items_;
};

using I = LocaleItem;

TEST(ReadRegionalFormats, EveryLookupFailedGivesTheDefaults) {
    const TRegionalFormats formats = ReadRegionalFormats(FakeLocale({}));
    EXPECT_EQ(formats.DecimalMark, '.');
    EXPECT_EQ(formats.TimeMark, ':');
    EXPECT_EQ(formats.AmText, "am");
    EXPECT_EQ(formats.PmText, "pm");
    EXPECT_EQ(formats.LongTimePattern, "h:mm:ss AMPM");
    // Compares the whole struct, so a field not named above must also keep its default.
    EXPECT_EQ(formats, TRegionalFormats{});
}

// A text of any other length is dropped for the default: ",," and "" both give '.', and "h " gives
// ':' because its space counts as a second character.
TEST(ReadRegionalFormats, SeparatorsMustBeOneCharacter) {
    EXPECT_EQ(ReadRegionalFormats(FakeLocale({{I::DecimalSeparator, ","}})).DecimalMark, ',');
    EXPECT_EQ(ReadRegionalFormats(FakeLocale({{I::DecimalSeparator, ",,"}})).DecimalMark, '.');
    EXPECT_EQ(ReadRegionalFormats(FakeLocale({{I::DecimalSeparator, ""}})).DecimalMark, '.');
    EXPECT_EQ(ReadRegionalFormats(FakeLocale({{I::TimeSeparator, "."}})).TimeMark, '.');
    EXPECT_EQ(ReadRegionalFormats(FakeLocale({{I::TimeSeparator, "h "}})).TimeMark, ':');
}

// An empty answer is still an answer: "" is kept, while a failed lookup gives "am".
TEST(ReadRegionalFormats, EmptyDesignatorStaysEmpty) {
    const auto formats = ReadRegionalFormats(
        FakeLocale({{I::MorningDesignator, ""}, {I::EveningDesignator, "e.m."}}));
    EXPECT_EQ(formats.AmText, "");
    EXPECT_EQ(formats.PmText, "e.m.");
}

struct PatternCase {
    const char* name;
    // Items left out of a row are failed lookups, so a row also relies on the defaults for them.
    std::map<LocaleItem, std::string> items;
    const char* pattern;
};

class PatternTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(PatternTest, BuildsLongTimePattern) {
    EXPECT_EQ(ReadRegionalFormats(FakeLocale(GetParam().items)).LongTimePattern,
              GetParam().pattern);
}

// The clock choice picks the designator and the leading zero picks "h" or "hh". "1x" is not a
// number and counts as 0, hence "h", while "$1" and "0x1" both read as 1, hence "hh".
INSTANTIATE_TEST_SUITE_P(
    Clocks, PatternTest,
    ::testing::Values(
        PatternCase{"TwentyFourLeadingZero",
                    {{I::TwentyFourHourClock, "1"}, {I::HourLeadingZero, "1"}},
                    "hh:mm:ss"},
        PatternCase{"TwentyFourNoZero",
                    {{I::TwentyFourHourClock, "1"}, {I::HourLeadingZero, "0"}},
                    "h:mm:ss"},
        PatternCase{"TwelveAfter",
                    {{I::TwentyFourHourClock, "0"}, {I::DesignatorFirst, "0"}},
                    "h:mm:ss AMPM"},
        PatternCase{
            "TwelveBeforeLeadingZero",
            {{I::TwentyFourHourClock, "0"}, {I::DesignatorFirst, "1"}, {I::HourLeadingZero, "1"}},
            "AMPM hh:mm:ss"},
        PatternCase{"NonZeroMeansTrue",
                    {{I::TwentyFourHourClock, "2"}, {I::HourLeadingZero, "-1"}},
                    "hh:mm:ss"},
        PatternCase{"MalformedNumberCountsAsZero",
                    {{I::TwentyFourHourClock, "1"}, {I::HourLeadingZero, "1x"}},
                    "h:mm:ss"},
        PatternCase{"HexNumberIsWellFormed",
                    {{I::TwentyFourHourClock, "$1"}, {I::HourLeadingZero, "0x1"}},
                    "hh:mm:ss"},
        PatternCase{"EmptyNumberCountsAsZero", {{I::TwentyFourHourClock, ""}}, "h:mm:ss AMPM"}),
    RowName());

// A source whose answers are those of whichever locale is selected: nothing until the user's
// default is.
class SwitchingLocale final : public LocaleSource {
public:
    std::optional<std::string> Lookup(LocaleItem item) const override {
        if (!userDefault_ || item != LocaleItem::DecimalSeparator)
            return std::nullopt;
        return ",";
    }
    void SelectUserDefault() override { userDefault_ = true; }

private:
    bool userDefault_ = false;
};

TEST(ReadUserRegionalFormats, SelectsTheUserDefaultBeforeReading) {
    SwitchingLocale source;
    // This read must come first: selecting the default sets userDefault_, and nothing sets it
    // back.
    EXPECT_EQ(ReadRegionalFormats(source).DecimalMark, '.');
    EXPECT_EQ(ReadUserRegionalFormats(source).DecimalMark, ',');
}

} // namespace
} // namespace tallbrio
