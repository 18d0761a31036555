/*
 * Covers the steps from a desktop's settings to locale names: choosing between the sources,
 * parsing KDE's text and naming the files behind GSettings. The functions are called directly on
 * values and strings, so no desktop or settings file is needed. ChooseUserLocale takes a
 * DesktopFormats whose KDE part is a map of the kind ReadKdeFormats returns.
 */
#include <gtest/gtest.h>

#include "core/user_locale.h"
#include "tests/support/row_name.h"

namespace tallbrio {
namespace {

// The expected pair holds the name for numbers first and the name for times second, as the
// LC_NUMERIC and LC_TIME rows show.
struct ChoiceCase {
    const char* name;
    DesktopFormats desktop;
    UserLocaleNames expected;
};

class ChooseUserLocaleTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ChooseUserLocaleTest, TakesTheDesktopsFormatsFirst) {
    EXPECT_EQ(ChooseUserLocale(GetParam().desktop), GetParam().expected);
}

// A non-empty GNOME region wins for both names. Otherwise each name takes its own KDE category,
// then LANG, then "": with LANG nb_NO and LC_TIME en_US, numbers get nb_NO and times en_US. An
// empty LANG gives times nothing to fall back on.
INSTANTIATE_TEST_SUITE_P(
    Sources, ChooseUserLocaleTest,
    ::testing::Values(
        ChoiceCase{"NothingSetUsesTheEnvironment", {}, {"", ""}},
        ChoiceCase{"GnomeRegionForBoth", {"en_US.UTF-8", {}}, {"en_US.UTF-8", "en_US.UTF-8"}},
        ChoiceCase{"GnomeBeforeKde",
                   {"de_DE.UTF-8", {{"LANG", "nb_NO.UTF-8"}}},
                   {"de_DE.UTF-8", "de_DE.UTF-8"}},
        ChoiceCase{
            "KdeLangForBoth", {"", {{"LANG", "nb_NO.UTF-8"}}}, {"nb_NO.UTF-8", "nb_NO.UTF-8"}},
        ChoiceCase{"KdeCategoryBeforeLang",
                   {"", {{"LANG", "nb_NO.UTF-8"}, {"LC_TIME", "en_US.UTF-8"}}},
                   {"nb_NO.UTF-8", "en_US.UTF-8"}},
        ChoiceCase{
            "KdeOneCategoryOnly", {"", {{"LC_NUMERIC", "de_DE.UTF-8"}}}, {"de_DE.UTF-8", ""}},
        ChoiceCase{"KdeEmptyValueIsUnset",
                   {"", {{"LANG", ""}, {"LC_NUMERIC", "de_DE.UTF-8"}}},
                   {"de_DE.UTF-8", ""}},
        ChoiceCase{"OtherKdeKeysDoNotCount", {"", {{"LC_MONETARY", "en_GB.UTF-8"}}}, {"", ""}}),
    RowName());

TEST(ReadKdeFormats, TakesTheFormatsSectionOnly) {
    // The text mixes line endings, spaces around key and value, a "[$i]" suffix on a key and a
    // last line without a newline. The LC_TIME under [Other] comes later, so a parser that ignored
    // section ends would let it replace en_US.UTF-8.
    const auto keys = ReadKdeFormats("[Translations]\n"
                                     "LANGUAGE=nb\n"
                                     "\n"
                                     "# written by System Settings\n"
                                     "[Formats]\r\n"
                                     "LANG=nb_NO.UTF-8\r\n"
                                     " LC_TIME = en_US.UTF-8 \n"
                                     "LC_NUMERIC[$i]=de_DE.UTF-8\n"
                                     "no equals sign\n"
                                     "[Other]\n"
                                     "LC_TIME=ru_RU.UTF-8");
    const std::map<std::string, std::string> expected = {
        {"LANG", "nb_NO.UTF-8"}, {"LC_NUMERIC", "de_DE.UTF-8"}, {"LC_TIME", "en_US.UTF-8"}};
    EXPECT_EQ(keys, expected);
    EXPECT_TRUE(ReadKdeFormats("").empty());
    EXPECT_TRUE(ReadKdeFormats("LANG=nb_NO.UTF-8\n").empty()) << "outside any section";
}

// The expected list is compared in order, so the sequence of the paths matters too.
struct BackendCase {
    const char* name;
    const char* backend;
    const char* dconfProfile;
    std::vector<std::string> expected;
};

class GSettingsFilesTest : public ::testing::TestWithParam<BackendCase> {};

TEST_P(GSettingsFilesTest, NamesWhatTheBackendOpens) {
    EXPECT_EQ(GSettingsFiles(GetParam().backend, "/c", "/r", GetParam().dconfProfile),
              GetParam().expected);
}

// The dconf profile adds a file only when it is a path: "/p/profile" is appended, the bare name
// "user" is not. The keyfile backend ignores the profile, and memory and null open no file.
INSTANTIATE_TEST_SUITE_P(
    Backends, GSettingsFilesTest,
    ::testing::Values(
        BackendCase{"Default", "", "", {"/c/dconf/user", "/r/dconf/profile"}},
        BackendCase{"Dconf", "dconf", "", {"/c/dconf/user", "/r/dconf/profile"}},
        BackendCase{"UnknownFallsBackToDconf", "gconf", "", {"/c/dconf/user", "/r/dconf/profile"}},
        BackendCase{"DconfProfileFile",
                    "",
                    "/p/profile",
                    {"/c/dconf/user", "/r/dconf/profile", "/p/profile"}},
        BackendCase{"DconfProfileName", "", "user", {"/c/dconf/user", "/r/dconf/profile"}},
        BackendCase{"Keyfile", "keyfile", "/p/profile", {"/c/glib-2.0/settings/keyfile"}},
        BackendCase{"Memory", "memory", "", {}}, BackendCase{"Null", "null", "", {}}),
    RowName());

} // namespace
} // namespace tallbrio
