// The C library's locales as the source of the formats, on real locales compiled for the
// tests (LOCPATH is set by CTest).

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/row_name.h"

#include "core/locale_source_posix.h"
#include "core/regional_formats.h"

namespace tallbrio {
namespace {

// Locale names enter through environment variables or SetDesktopFormats, are taken up by
// SelectUserDefault, and come out of ReadRegionalFormats as the marks, designators and time
// pattern that the tests compare. The order matters: a change to the environment after the
// selection has no effect until SelectUserDefault runs again. These tests share the process
// environment, so what one sets must be removed before the next. The last test needs no locale: it
// lays strings against an inaccessible page to check where BoundedLocaleValue stops reading.
class PosixLocaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("LOCPATH") == nullptr)
            GTEST_SKIP() << "LOCPATH not set: run through ctest";
    }
    // LC_ALL outranks the LC_ variables and LANG, so a value left behind would decide the result
    // of the tests that use those.
    void TearDown() override { unsetenv("LC_ALL"); }
    // LC_ALL makes one name apply to all categories, and it must be set before the selection that
    // reads it.
    static TRegionalFormats FormatsFor(const char* locale) {
        setenv("LC_ALL", locale, 1);
        PosixLocaleSource source;
        source.SelectUserDefault();
        return ReadRegionalFormats(source);
    }
};

struct RealLocaleCase {
    const char* name;
    const char* locale;
    char decimalMark;
    char timeMark;
    const char* am;
    const char* pm;
    const char* pattern;
};

class RealLocaleTest : public PosixLocaleTest,
                       public ::testing::WithParamInterface<RealLocaleCase> {};

TEST_P(RealLocaleTest, ReadsTheLocale) {
    const RealLocaleCase& c = GetParam();
    const TRegionalFormats formats = FormatsFor(c.locale);
    EXPECT_EQ(formats.DecimalMark, c.decimalMark);
    EXPECT_EQ(formats.TimeMark, c.timeMark);
    EXPECT_EQ(formats.AmText, c.am);
    EXPECT_EQ(formats.PmText, c.pm);
    EXPECT_EQ(formats.LongTimePattern, c.pattern);
}

// The case of the designators tells where they come from: "AM" and "PM" were read from the locale,
// while "am" and "pm" are the defaults. An empty text means that the locale itself has none. A
// name that is not installed gives the same row as "C".
INSTANTIATE_TEST_SUITE_P(
    Locales, RealLocaleTest,
    ::testing::Values(
        RealLocaleCase{"Norwegian", "nb_NO.UTF-8", ',', '.', "", "", "hh:mm:ss"},
        RealLocaleCase{"AmericanEnglish", "en_US.UTF-8", '.', ':', "AM", "PM", "hh:mm:ss AMPM"},
        RealLocaleCase{"GermanLatin1", "de_DE.ISO-8859-1", ',', ':', "", "", "hh:mm:ss"},
        RealLocaleCase{"BulgarianNoLeadingZero", "bg_BG.UTF-8", ',', ':', "", "", "h:mm:ss"},
        // 上午/下午 and 時 have no Windows-1252 byte: the defaults stand in.
        RealLocaleCase{"HongKongDesignatorFirst", "zh_HK.UTF-8", '.', ':', "am", "pm",
                       "AMPM hh:mm:ss"},
        // The Arabic decimal separator has no Windows-1252 byte either.
        RealLocaleCase{"PashtoArabicDecimal", "ps_AF.UTF-8", '.', ':', "am", "pm", "hh:mm:ss"},
        RealLocaleCase{"PosixC", "C", '.', ':', "AM", "PM", "hh:mm:ss"},
        RealLocaleCase{"MissingLocaleActsAsC", "xx_XX.UTF-8", '.', ':', "AM", "PM", "hh:mm:ss"}),
    RowName());

TEST_F(PosixLocaleTest, SelectUserDefaultFollowsTheEnvironmentAndNotTheProcessLocale) {
    setenv("LC_ALL", "nb_NO.UTF-8", 1);
    PosixLocaleSource source;
    // LC_ALL already names nb_NO here, yet the result equals default-constructed formats, because
    // naming a locale is not enough without a selection.
    EXPECT_EQ(ReadRegionalFormats(source), TRegionalFormats{}) << "nothing selected yet";
    source.SelectUserDefault();
    EXPECT_EQ(ReadRegionalFormats(source).DecimalMark, ',');
    setenv("LC_ALL", "en_US.UTF-8", 1);
    EXPECT_EQ(ReadRegionalFormats(source).DecimalMark, ',') << "reads only on selection";
    source.SelectUserDefault();
    const TRegionalFormats formats = ReadRegionalFormats(source);
    EXPECT_EQ(formats.DecimalMark, '.');
    EXPECT_EQ(formats.LongTimePattern, "hh:mm:ss AMPM");
    // A null name only queries. The process must still be in "C" after two selections, so code
    // that prints or parses numbers through the C library is not affected.
    EXPECT_STREQ(setlocale(LC_NUMERIC, nullptr), "C");
}

TEST_F(PosixLocaleTest, CategoriesMayNameDifferentLocales) {
    setenv("LC_NUMERIC", "de_DE.ISO-8859-1", 1);
    setenv("LC_TIME", "en_US.UTF-8", 1);
    // LC_ALL has to be absent, since it would override both variables set above.
    unsetenv("LC_ALL");
    PosixLocaleSource source;
    source.SelectUserDefault();
    const TRegionalFormats formats = ReadRegionalFormats(source);
    // TearDown removes only LC_ALL, so these two are cleared here, before an expectation is
    // evaluated.
    unsetenv("LC_NUMERIC");
    unsetenv("LC_TIME");
    EXPECT_EQ(formats.DecimalMark, ',');
    EXPECT_EQ(formats.AmText, "AM");
    EXPECT_EQ(formats.LongTimePattern, "hh:mm:ss AMPM");
}

TEST_F(PosixLocaleTest, TheDesktopsFormatsComeBeforeTheEnvironment) {
    setenv("LC_ALL", "nb_NO.UTF-8", 1);
    PosixLocaleSource source;
    source.SetDesktopFormats({"", {{"LANG", "de_DE.ISO-8859-1"}, {"LC_TIME", "en_US.UTF-8"}}});
    source.SelectUserDefault();
    TRegionalFormats formats = ReadRegionalFormats(source);
    EXPECT_EQ(formats.DecimalMark, ',');
    // This is the line that tells the sources apart: nb_NO from the environment also has a decimal
    // comma, but its pattern is hh:mm:ss without AMPM.
    EXPECT_EQ(formats.LongTimePattern, "hh:mm:ss AMPM") << "LC_TIME from KDE";

    // With the first member filled and the list empty, that one name governs both the numbers and
    // the times.
    source.SetDesktopFormats({"en_US.UTF-8", {}});
    source.SelectUserDefault();
    formats = ReadRegionalFormats(source);
    EXPECT_EQ(formats.DecimalMark, '.');
    EXPECT_EQ(formats.AmText, "AM");

    source.SetDesktopFormats({"xx_XX.UTF-8", {}}); // named, but not installed: the C locale
    source.SelectUserDefault();
    formats = ReadRegionalFormats(source);
    // A fall back to the environment's nb_NO would give a comma here, so the point shows that the
    // named locale still wins although it is missing.
    EXPECT_EQ(formats.DecimalMark, '.');
    EXPECT_EQ(formats.LongTimePattern, "hh:mm:ss");

    source.SetDesktopFormats({});
    source.SelectUserDefault();
    // Of the locales used in this test only nb_NO has a point between hours and minutes.
    EXPECT_EQ(ReadRegionalFormats(source).TimeMark, '.') << "back to the environment's nb_NO";
}

// A decimal point of one byte with no NUL, the last byte of its file, which ends on a page
// boundary (tests/support/long-decimal-point --unterminated): missing, not read on into
// whatever follows the file in memory.
TEST_F(PosixLocaleTest, AValueUnterminatedAtItsFilesEndIsMissing) {
    // LANG serves the categories that have no variable of their own, so only the numbers come from
    // open_mark.
    setenv("LANG", "en_US.UTF-8", 1);
    setenv("LC_NUMERIC", "open_mark.UTF-8", 1);
    unsetenv("LC_ALL");
    PosixLocaleSource source;
    source.SelectUserDefault();
    const TRegionalFormats formats = ReadRegionalFormats(source);
    unsetenv("LC_NUMERIC");
    unsetenv("LANG");
    EXPECT_EQ(formats.DecimalMark, '.') << "the default, not the unterminated ','";
    EXPECT_EQ(formats.AmText, "AM") << "the other categories are read as usual";
}

// Two pages of their own, the second one inaccessible: a read past the first one faults.
class GuardedPage : public ::testing::Test {
protected:
    void SetUp() override {
        page_ = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        // Three pages are mapped and the last one becomes the guard. The two readable pages before
        // it let a value cross a page boundary without reaching the guard.
        void* memory =
            mmap(nullptr, 3 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(memory, MAP_FAILED);
        memory_ = static_cast<char*>(memory);
        // The fill must come before mprotect, as writing to the guard page afterwards would fault.
        // With no NUL in it, a scan ends only at a NUL that the test has placed.
        std::memset(memory_, 'x', 3 * page_);
        ASSERT_EQ(mprotect(memory_ + (2 * page_), page_, PROT_NONE), 0);
    }
    void TearDown() override { munmap(memory_, 3 * page_); }
    // `text` placed to end `before` bytes before the guard page; its NUL, if any, is in it.
    const char* Place(const char* text, std::size_t before) {
        const std::size_t length = std::strlen(text);
        char* at = memory_ + (2 * page_) - before - length;
        // Copies the characters without their NUL. Place(",", 1) puts the comma in the second last
        // readable byte and leaves the last one for a NUL set by the test.
        std::memcpy(at, text, length);
        return at;
    }
    std::size_t page_ = 0;
    char* memory_ = nullptr;
};

TEST_F(GuardedPage, AValueIsReadUpToItsNulAndNeverPastItsMapping) {
    EXPECT_EQ(BoundedLocaleValue(nullptr), std::nullopt);
    memory_[(2 * page_) - 1] = '\0';
    EXPECT_EQ(BoundedLocaleValue(Place(",", 1)), ",");
    memory_[page_ + 2] = '\0'; // across the boundary between the two readable pages
    // The value starts three bytes before the boundary and the NUL is the third byte after it,
    // which leaves 3 + 2 = 5 characters.
    EXPECT_EQ(BoundedLocaleValue(memory_ + page_ - 3), "xxxxx");
    // Puts the filler back so that the later reads do not end at this NUL.
    memory_[page_ + 2] = 'x';
    // The comma overwrites the NUL stored in the last readable byte above, so no terminator is
    // left before the guard.
    EXPECT_EQ(BoundedLocaleValue(Place(",", 0)), std::nullopt) << "no NUL before the guard";
    // Only 201 readable bytes follow this start, so the guard is met before the limit of 256
    // bytes.
    EXPECT_EQ(BoundedLocaleValue(Place(",", 0) - 200), std::nullopt) << "nor 200 bytes before";
    memory_[page_ + 300] = '\0';
    EXPECT_EQ(BoundedLocaleValue(memory_ + page_), std::nullopt) << "longer than 256 bytes";
    // 255 characters and their NUL fill the 256 bytes exactly, so this value is still accepted.
    memory_[page_ + 255] = '\0';
    EXPECT_EQ(BoundedLocaleValue(memory_ + page_), std::string(255, 'x'));
}

} // namespace
} // namespace tallbrio
