/*
 * Checks the conversions between Windows-1252 and Unicode in both directions. PlatformDecode
 * supplies the expected character for each of the 256 bytes, through Windows' API or iconv, and
 * gives nullopt for an undefined byte. Further tests use chosen characters, whole UTF-32 texts and
 * strict UTF-8 decoding, where nullopt means that the text can't be converted.
 */
#if defined(_WIN32)
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <optional>

#include <gtest/gtest.h>

#include "core/windows1252.h"

namespace tallbrio {
namespace {

// The platform's own code page 1252, an independent source: glibc's table, which leaves the
// five undefined bytes out, or Windows' own conversion, which maps them to themselves.
#if defined(_WIN32)
std::optional<char32_t> PlatformDecode(unsigned char byte) {
    const char in = static_cast<char>(byte);
    wchar_t out = 0;
    // The range check brings Windows in line with iconv: a byte from 0x80 to 0x9F that comes back
    // as itself is reported as undefined.
    if (MultiByteToWideChar(1252, MB_ERR_INVALID_CHARS, &in, 1, &out, 1) != 1 ||
        (byte >= 0x80 && byte <= 0x9F && out == byte))
        return std::nullopt;
    return static_cast<char32_t>(out);
}
#else
std::optional<char32_t> PlatformDecode(unsigned char byte) {
    // Naming the byte order keeps a byte order mark out of the four-byte output and fixes how the
    // bytes are put together below.
    iconv_t converter = iconv_open("UTF-32LE", "CP1252");
    // A converter that can't be opened makes every byte look undefined, so the count of five at
    // the end fails instead of the test passing unnoticed.
    if (converter == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    char in[1] = {static_cast<char>(byte)};
    unsigned char out[4] = {};
    char* inPtr = in;
    char* outPtr = reinterpret_cast<char*>(out);
    std::size_t inLeft = 1;
    std::size_t outLeft = 4;
    const std::size_t result = iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(converter);
    if (result == static_cast<std::size_t>(-1))
        return std::nullopt;
    // Lowest byte first: the euro sign arrives as AC 20 00 00 and becomes 0x20AC.
    return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
}
#endif

TEST(Windows1252, AgreesWithThePlatformsTable) {
    int undefined = 0;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
    // loop.
    for (int byte = 0; byte < 256; ++byte) {
        const auto expected = PlatformDecode(static_cast<unsigned char>(byte));
        const char32_t decoded = Windows1252ToUnicode(static_cast<unsigned char>(byte));
        if (expected)
            EXPECT_EQ(decoded, *expected) << std::hex << byte;
        else
            EXPECT_EQ(decoded, static_cast<char32_t>(byte)) << std::hex << byte;
        undefined += expected ? 0 : 1;
        // Undefined bytes must survive the round trip too: 0x81 becomes U+0081 and then 0x81
        // again.
        EXPECT_EQ(UnicodeToWindows1252(decoded), static_cast<char>(byte)) << std::hex << byte;
    }
    EXPECT_EQ(undefined, 5);
}

TEST(Windows1252, InterfaceTextsAndUnwritableCharacters) {
    EXPECT_EQ(Windows1252ToUnicode(0xE5), U'å');
    EXPECT_EQ(Windows1252ToUnicode(0xD6), U'Ö');
    EXPECT_EQ(Windows1252ToUnicode(0x80), U'€');
    EXPECT_EQ(UnicodeToWindows1252(U'√'), std::nullopt);
    EXPECT_EQ(UnicodeToWindows1252(U'٫'), std::nullopt);
    // One past the last Unicode code point, 0x10FFFF.
    EXPECT_EQ(UnicodeToWindows1252(0x110000), std::nullopt);
    EXPECT_EQ(Windows1252FromUtf32(U"Klokka er nå"), "Klokka er n\xE5");
    // One character without a byte fails the whole text; nothing is dropped or replaced.
    EXPECT_EQ(Windows1252FromUtf32(U"上午"), std::nullopt);
}

struct Utf8Case {
    const char* name;
    std::string utf8;
    std::optional<std::string> expected;
};

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, DecodesStrictly) {
    EXPECT_EQ(Windows1252FromUtf8(GetParam().utf8), GetParam().expected);
}

// C3 A5 carries the bits of 0xE5. C0 AF would be '/' in two bytes where one is enough, ED A0 80 is
// the surrogate U+D800, and F4 90 80 80 is 0x110000. The four-byte row is well formed but has no
// byte in the code page.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8Test,
    ::testing::Values(Utf8Case{"Empty", "", ""}, Utf8Case{"Ascii", "kl. %H.%M", "kl. %H.%M"},
                      Utf8Case{"TwoBytes", "n\xC3\xA5", "n\xE5"},
                      Utf8Case{"ThreeBytesInTheCodePage", "\xE2\x82\xAC", "\x80"}, // €
                      Utf8Case{"NoByteForIt", "\xE2\x88\x9A", std::nullopt},       // √
                      Utf8Case{"FourBytes", "\xF0\x9F\x98\x80", std::nullopt},
                      Utf8Case{"Overlong", "\xC0\xAF", std::nullopt},
                      Utf8Case{"OverlongThree", "\xE0\x80\xAF", std::nullopt},
                      Utf8Case{"Surrogate", "\xED\xA0\x80", std::nullopt},
                      Utf8Case{"BeyondUnicode", "\xF4\x90\x80\x80", std::nullopt},
                      Utf8Case{"Cut", "\xC3", std::nullopt},
                      Utf8Case{"LoneContinuation", "\x80", std::nullopt},
                      Utf8Case{"BadContinuation", "\xC3\x28", std::nullopt}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace tallbrio
