/*
 * Pins two text helpers against fixed inputs. ApplicationTitle takes a path, drops its
 * directories, cuts the rest at the first dot and lowers what follows the first character;
 * ErrorBoxText adds a full stop only when the last byte sorts above one.
 */
#include <gtest/gtest.h>

#include "core/application_text.h"

namespace tallbrio {
namespace {

TEST(ApplicationTitle, FromTheExecutableName) {
    EXPECT_EQ(ApplicationTitle("demo.test.exe"), "demo");
    EXPECT_EQ(ApplicationTitle("TALLBRIO.EXE"), "Tallbrio");
    EXPECT_EQ(ApplicationTitle("/usr/bin/Tallbrio"), "Tallbrio");
    EXPECT_EQ(ApplicationTitle("./build/release/qt/tALLBRIO"), "tallbrio");
    EXPECT_EQ(ApplicationTitle("/opt/a.b/\xC6RLIG\xC5"), "\xC6rlig\xE5"); // ÆRLIGÅ
    EXPECT_EQ(ApplicationTitle("X\xD7\x8A\x9F"), "X\xD7\x9A\xFF");        // × stays, Š Ÿ lower
    // The cut is at the first dot, so a name that begins with one leaves nothing.
    EXPECT_EQ(ApplicationTitle(".hidden"), "");
}

// Windows names its directories with "\\"; elsewhere a backslash is part of the name.
TEST(ApplicationTitle, DropsTheDirectoriesOfThePlatform) {
#if defined(_WIN32)
    EXPECT_EQ(ApplicationTitle("C:\\Program Files\\Tallbrio\\TALLBRIO.EXE"), "Tallbrio");
    EXPECT_EQ(ApplicationTitle("Z:\\a.b\\demo.test.exe"), "demo");
#else
    EXPECT_EQ(ApplicationTitle("/tmp/a\\B.exe"), "a\\b");
#endif
}

TEST(ErrorBoxText, AddsAFullStopAfterCharactersAboveIt) {
    EXPECT_EQ(ErrorBoxText("Floating point division by zero"), "Floating point division by zero.");
    EXPECT_EQ(ErrorBoxText("Invalid floating point operation"),
              "Invalid floating point operation.");
    EXPECT_EQ(ErrorBoxText(""), "");
    EXPECT_EQ(ErrorBoxText("Done."), "Done.");
    EXPECT_EQ(ErrorBoxText("Why?"), "Why?.");  // "?" is above "." in byte order
    EXPECT_EQ(ErrorBoxText("Stop!"), "Stop!"); // "!" is below
    EXPECT_EQ(ErrorBoxText("a-"), "a-");
    // The byte 0xE5 must compare as unsigned: as a signed char it is negative and would sort below
    // the dot.
    EXPECT_EQ(ErrorBoxText("n\xE5"), "n\xE5.");
}

} // namespace
} // namespace tallbrio
