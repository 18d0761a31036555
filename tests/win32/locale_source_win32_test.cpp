// Windows' regional settings as the source of the formats, through GetLocaleInfoA on the
// thread locale. Wine takes the user locale from LANG: CTest runs each row under its own.

#include <windows.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "core/locale_source_win32.h"
#include "core/regional_formats.h"
#include "tests/support/row_name.h"

namespace tallbrio {
namespace {

struct WindowsLocaleCase {
    const char* name;
    const char* lang; // the LANG CTest gives this row
    char decimalMark;
    char timeMark;
    const char* am;
    const char* pm;
    const char* pattern;
    // The LC_CTYPE CTest gives this row, from which Wine takes the system's locale: one
    // other than the user's. None: the system's is the user's.
    const char* ctype = nullptr;
};

class WindowsLocaleTest : public ::testing::TestWithParam<WindowsLocaleCase> {
protected:
    void SetUp() override {
        const char* lang = std::getenv("LANG");
        if (lang == nullptr || std::string(lang) != GetParam().lang)
            FAIL() << "this row needs LANG=" << GetParam().lang << ": run it through ctest";
        const char* ctype = std::getenv("LC_CTYPE");
        if (GetParam().ctype != nullptr &&
            (ctype == nullptr || std::string(ctype) != GetParam().ctype))
            FAIL() << "this row needs LC_CTYPE=" << GetParam().ctype << ": run it through ctest";
    }
};

TEST_P(WindowsLocaleTest, ReadsTheUserLocale) {
    const WindowsLocaleCase& c = GetParam();
    if (c.ctype != nullptr) {
        ASSERT_NE(GetSystemDefaultLCID(), GetUserDefaultLCID()) << "the locales are not apart";
    }
    Win32LocaleSource source;
    const TRegionalFormats formats = ReadRegionalFormats(source);
    EXPECT_EQ(formats.DecimalMark, c.decimalMark);
    EXPECT_EQ(formats.TimeMark, c.timeMark);
    EXPECT_EQ(formats.AmText, c.am);
    EXPECT_EQ(formats.PmText, c.pm);
    EXPECT_EQ(formats.LongTimePattern, c.pattern);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, WindowsLocaleTest,
    ::testing::Values(
        WindowsLocaleCase{"Norwegian", "nb_NO.UTF-8", ',', ':', "a.m.", "p.m.", "hh:mm:ss"},
        WindowsLocaleCase{"AmericanEnglish", "en_US.UTF-8", '.', ':', "AM", "PM", "h:mm:ss AMPM"},
        WindowsLocaleCase{"German", "de_DE.ISO-8859-1", ',', ':', "AM", "PM", "hh:mm:ss"},
        // Norwegian formats on an English system: the user's are read, not the system's.
        WindowsLocaleCase{"NorwegianOnEnglishSystem", "nb_NO.UTF-8", ',', ':', "a.m.", "p.m.",
                          "hh:mm:ss", "en_US.UTF-8"},
        // The designators come in the ANSI code page of Hong Kong (950), before the time.
        WindowsLocaleCase{"HongKongDesignatorFirst", "zh_HK.UTF-8", '.', ':', "\xA4W\xA4\xC8",
                          "\xA4U\xA4\xC8", "AMPM h:mm:ss"}),
    RowName());

// A user's own decimal separator in the registry, as the regional settings write it: read
// once the thread locale is the user's default again, as after a settings announcement.
TEST(WindowsUserOverride, DecimalSeparatorFromTheRegistry) {
    HKEY international = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\International", 0,
                            KEY_QUERY_VALUE | KEY_SET_VALUE, &international),
              ERROR_SUCCESS);
    char saved[16] = {};
    DWORD savedSize = sizeof saved;
    const bool hadValue =
        RegQueryValueExA(international, "sDecimal", nullptr, nullptr,
                         reinterpret_cast<BYTE*>(saved), &savedSize) == ERROR_SUCCESS;
    RegSetValueExA(international, "sDecimal", 0, REG_SZ, reinterpret_cast<const BYTE*>(";"), 2);

    Win32LocaleSource source;
    source.SelectUserDefault();
    const char mark = ReadRegionalFormats(source).DecimalMark;

    if (hadValue)
        RegSetValueExA(international, "sDecimal", 0, REG_SZ, reinterpret_cast<BYTE*>(saved),
                       savedSize);
    else
        RegDeleteValueA(international, "sDecimal");
    RegCloseKey(international);
    EXPECT_EQ(mark, ';');
}

} // namespace
} // namespace tallbrio
