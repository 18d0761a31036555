/*
 * Checks both directions of the conversion between text and numbers: ParseOperand and
 * StrictInteger read 32-bit integers, IntegerText and GeneralText write them and extended values.
 * Tables of literal results fix the edge cases, including the value that remains when reading
 * stops at a bad character. Bit patterns that arithmetic does not produce are assembled by hand to
 * show that they still give a text. The last test has no literals and compares GeneralText with
 * the exact reference around the points where its arithmetic changes.
 */
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/row_name.h"

#include "core/number_text.h"
#include "tests/core/exact_reference.h"

namespace tallbrio {
namespace {

// The value is checked for malformed texts too: it is what had been read when reading stopped, as
// 12 for "12abc".
struct ParseCase {
    const char* name;
    std::string text;
    std::int32_t value;
    bool wellFormed;
};

class ParseOperandTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseOperandTest, ReadsValueAndFlag) {
    const ParseCase& c = GetParam();
    const ParsedOperand parsed = ParseOperand(c.text);
    EXPECT_EQ(parsed.value, c.value) << '"' << c.text << '"';
    EXPECT_EQ(parsed.wellFormed, c.wellFormed) << '"' << c.text << '"';
}

// The overflow rows follow from how far reading gets. For 3000000000 it stops at 300000000, since
// another digit would exceed 32 bits. 214748364 can still take a digit, so 2147483649 wraps to
// -2147483647, and with a minus in front that becomes 2147483647. For $100000000 eight hex digits
// are taken, which is 268435456. A sign is applied only when reading reaches the end, so "-12abc"
// gives 12.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseOperandTest,
    ::testing::Values(
        ParseCase{"Empty", "", 0, false}, ParseCase{"Plain", "42", 42, true},
        ParseCase{"LeadingSpaces", "   42", 42, true}, ParseCase{"TrailingSpace", "42 ", 42, false},
        ParseCase{"LeadingTab", "\t42", 0, false}, ParseCase{"Plus", "+7", 7, true},
        ParseCase{"Minus", "-7", -7, true}, ParseCase{"MinusSpace", "- 7", 0, false},
        ParseCase{"MinusAlone", "-", 0, false}, ParseCase{"PlusAlone", "+", 0, false},
        ParseCase{"SpacesOnly", "   ", 0, false},
        ParseCase{"DigitsThenLetters", "12abc", 12, false},
        ParseCase{"StoppedReadingDropsSign", "-12abc", 12, false},
        ParseCase{"Letters", "abc", 0, false}, ParseCase{"DecimalComma", "3,5", 3, false},
        ParseCase{"LeadingZeros", "007", 7, true}, ParseCase{"Zero", "0", 0, true},
        ParseCase{"ZeroThenSign", "0-5", 0, false}, ParseCase{"DollarHex", "$ff", 255, true},
        ParseCase{"ZeroXHex", "0x1F", 31, true}, ParseCase{"CapitalXHex", "X10", 16, true},
        ParseCase{"LowerXHex", "xA", 10, true}, ParseCase{"HexAllOnes", "$FFFFFFFF", -1, true},
        ParseCase{"HexTooLong", "$100000000", 268435456, false},
        ParseCase{"HexStopsAtNonDigit", "$1g", 1, false},
        ParseCase{"HexHighBitStopped", "$80000000g", std::numeric_limits<std::int32_t>::min(),
                  false},
        ParseCase{"SignBeforeHex", "-$10", 0, false}, ParseCase{"HexPrefixAlone", "0x", 0, false},
        ParseCase{"DollarAlone", "$", 0, false}, ParseCase{"SpacesThenHex", "  $10", 16, true},
        ParseCase{"Max", "2147483647", 2147483647, true},
        ParseCase{"MaxPlusOne", "2147483648", std::numeric_limits<std::int32_t>::min(), false},
        ParseCase{"Min", "-2147483648", std::numeric_limits<std::int32_t>::min(), true},
        ParseCase{"MinMinusOne", "-2147483649", 2147483647, false},
        ParseCase{"TenDigitsStopped", "3000000000", 300000000, false},
        ParseCase{"TenDigitsThenLetter", "2147483649x", -2147483647, false},
        ParseCase{"HighByte", "4\xD6", 4, false}),
    RowName());

TEST(ParseOperand, AnyTextOfAnyLengthGivesAValue) {
    std::string digits(1 << 20, '7');
    // Nine sevens are kept; a tenth would exceed 32 bits, so the rest of the megabyte does not
    // change the value.
    EXPECT_EQ(ParseOperand(digits).value, 777777777);
    std::string spaces(1 << 20, ' ');
    EXPECT_FALSE(ParseOperand(spaces).wellFormed);
    std::string allBytes;
    for (int b = 0; b < 256; ++b)
        allBytes += static_cast<char>(b);
    EXPECT_FALSE(ParseOperand(allBytes).wellFormed);
    // The length is passed because the text holds a NUL. The escape takes three octal digits, so
    // the characters are 1, NUL and 2, and reading stops at the NUL with 1.
    EXPECT_EQ(ParseOperand(std::string("1\0002", 3)).value, 1);
}

TEST(StrictInteger, FallsBackOnlyForMalformedText) {
    EXPECT_EQ(StrictInteger("1", 9), 1);
    // A well-formed zero is returned as it is: the fallback depends on the flag and not on the
    // value.
    EXPECT_EQ(StrictInteger("0", 9), 0);
    EXPECT_EQ(StrictInteger("", 9), 9);
    // ParseOperand would read 1 from such a text, but the partial value is dropped for the
    // fallback.
    EXPECT_EQ(StrictInteger("1x", 9), 9);
}

TEST(IntegerText, WritesSignAndDigitsOnly) {
    EXPECT_EQ(IntegerText(0), "0");
    EXPECT_EQ(IntegerText(9), "9");
    EXPECT_EQ(IntegerText(-5), "-5");
    EXPECT_EQ(IntegerText(1000000), "1000000");
    EXPECT_EQ(IntegerText(2147483647), "2147483647");
    // The lowest value has no positive counterpart in 32 bits, so negating it as an int32 before
    // writing the digits would overflow.
    EXPECT_EQ(IntegerText(std::numeric_limits<std::int32_t>::min()), "-2147483648");
}

struct GeneralCase {
    const char* name;
    long double value;
    const char* text;
};

class GeneralTextTest : public ::testing::TestWithParam<GeneralCase> {};

TEST_P(GeneralTextTest, WritesFifteenDigits) {
    EXPECT_EQ(GeneralText(GetParam().value, ','), GetParam().text);
}

// Plain or scientific form is chosen after rounding to 15 digits. 999999999999999.6 rounds up to
// 10^15 and is written 1E15, while 0.00009999999999999999 rounds up to 0,0001 and stays plain.
// Plain texts run from 10^-4 to just below 10^15. Zero, a denormal and minus zero all give "0"
// without a sign.
INSTANTIATE_TEST_SUITE_P(
    Values, GeneralTextTest,
    ::testing::Values(
        GeneralCase{"Zero", 0.0L, "0"}, GeneralCase{"NegativeZero", 0.0L / -5.0L, "0"},
        GeneralCase{"ThreeAndAHalf", 3.5L, "3,5"}, GeneralCase{"Negative", -3.5L, "-3,5"},
        GeneralCase{"OneThird", 1.0L / 3.0L, "0,333333333333333"},
        GeneralCase{"TwoThirds", 2.0L / 3.0L, "0,666666666666667"},
        GeneralCase{"Thousandth", 1.0L / 1000.0L, "0,001"},
        GeneralCase{"TenThousandth", 1.0L / 10000.0L, "0,0001"},
        GeneralCase{"HundredThousandth", 1.0L / 100000.0L, "1E-5"},
        GeneralCase{"NegativeSmall", -1.0L / 100000.0L, "-1E-5"},
        GeneralCase{"PowerOfTwo", 1.0L / 2147483648.0L, "4,65661287307739E-10"},
        GeneralCase{"LargeWhole", 2147483648.0L, "2147483648"},
        GeneralCase{"RootOfTwo", std::sqrt(2.0L), "1,4142135623731"},
        GeneralCase{"FifteenDigits", 123456789012345.0L, "123456789012345"},
        GeneralCase{"SixteenDigits", 1234567890123456.0L, "1,23456789012346E15"},
        GeneralCase{"PaddedWithZeros", 1.0e14L, "100000000000000"},
        GeneralCase{"ScientificWhole", 1.0e15L, "1E15"},
        GeneralCase{"NinesCarry", 99999999999999.96L, "100000000000000"},
        GeneralCase{"NinesCarryIntoScientific", 999999999999999.6L, "1E15"},
        GeneralCase{"NinesCarryIntoPlain", 0.00009999999999999999L, "0,0001"},
        GeneralCase{"Tiny", 1.0e-4000L, "1E-4000"}, GeneralCase{"Huge", 1.0e4000L, "1E4000"},
        GeneralCase{"Denormal", std::numeric_limits<long double>::denorm_min(), "0"},
        GeneralCase{"Infinity", std::numeric_limits<long double>::infinity(), "INF"},
        GeneralCase{"NegativeInfinity", -std::numeric_limits<long double>::infinity(), "-INF"},
        GeneralCase{"NaN", std::numeric_limits<long double>::quiet_NaN(), "NAN"}),
    RowName());

// Builds an x87 extended value: eight bytes of significand, whose top bit is the explicit integer
// bit, then two bytes with the sign above a 15-bit exponent. Bytes beyond these ten are padding
// and stay zero. It relies on little-endian storage; 0x8000000000000000 with 0x3FFF would be 1.
long double FromBits(std::uint64_t significand, unsigned signAndExponent) {
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &significand, 8);
    bytes[8] = static_cast<unsigned char>(signAndExponent);
    bytes[9] = static_cast<unsigned char>(signAndExponent >> 8);
    long double value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

TEST(GeneralText, InvalidEncodingsStillGiveText) {
    // Pseudo-denormal: exponent field zero with the integer bit set.
    EXPECT_EQ(GeneralText(FromBits(0x8000000000000000u, 0), '.'), "0");
    // Unnormal: exponent non-zero, integer bit clear.
    EXPECT_EQ(GeneralText(FromBits(0x4000000000000000u, 0x3FFF), '.'), "NAN");
    // Pseudo-infinity and pseudo-NaN lack the integer bit.
    EXPECT_EQ(GeneralText(FromBits(0, 0x7FFF), '.'), "NAN");
    // The sign bit is set in 0xFFFF, yet the text has no minus.
    EXPECT_EQ(GeneralText(FromBits(1, 0xFFFF), '.'), "NAN");
}

TEST(GeneralText, UsesTheGivenDecimalMarkOnly) {
    EXPECT_EQ(GeneralText(3.5L, '.'), "3.5");
    // The literal is split because a hex escape takes in all the hex digits that follow it, and
    // the threes would become part of it.
    EXPECT_EQ(GeneralText(1.0L / 3.0L, '\xB7'), "0\xB7"
                                                "333333333333333");
    EXPECT_EQ(GeneralText(1.5e-7L, ' '), "1 5E-7");
}

// The digits come from 64-bit arithmetic between about 10^-10 and 10^18 and from big
// integers beyond; both sides of each end, and the values whose eighteenth digit is an
// exact tie (powers of two with nineteen digits, halves above 10^17), give the exact texts.
TEST(GeneralText, AgreesWithTheReferenceWhereTheArithmeticChanges) {
    std::vector<long double> values;
    for (int n = -160; n <= 160; ++n) {
        const long double power = std::ldexp(1.0L, n);
        values.push_back(power);
        // Both neighbours are taken since the spacing halves just below a power of two.
        values.push_back(std::nextafter(power, 0.0L));
        values.push_back(std::nextafter(power, 2 * power));
        values.push_back(power * 3);
    }
    for (int p = -14; p <= 21; ++p) {
        // Negative powers of ten have no exact binary form. That does no harm here, because both
        // sides of the comparison receive the same stored value.
        const long double power = std::pow(10.0L, static_cast<long double>(p));
        long double below = power;
        long double above = power;
        values.push_back(power);
        for (int step = 0; step < 3; ++step) {
            below = std::nextafter(below, 0.0L);
            above = std::nextafter(above, 2 * power);
            values.push_back(below);
            values.push_back(above);
        }
    }
    // Eighteen digits ending in 499 and a fraction: only the fraction decides whether the
    // fifteenth digit rounds up, at every decimal exponent and each leading digit.
    for (int p = -12; p <= 20; ++p) {
        // For lead 1 the digits are 100234567890123499. With 0,3 added, 18 digits end in 499 and
        // the fifteenth digit stays 3; with 0,7 they end in 500 and it becomes 4.
        for (std::uint64_t lead = 1; lead <= 9; ++lead) {
            const auto digits =
                static_cast<long double>(lead * 100000000000000000 + 234567890123499);
            for (const long double fraction : {0.3L, 0.7L}) {
                // The power is kept positive and the value divided for p below 17, so the scale
                // itself is exact up to 10^27 instead of starting from an inexact negative power.
                // The leading digit ends up at 10^p.
                const long double scale =
                    std::pow(10.0L, static_cast<long double>(std::abs(17 - p)));
                values.push_back(p <= 17 ? (digits + fraction) / scale
                                         : (digits + fraction) * scale);
            }
        }
    }
    // Forty steps run through the last digit four times, so the ties fall on even and odd
    // eighteenth digits alike.
    for (int j = 0; j < 40; ++j)
        values.push_back(1.0e17L + j + 0.5L);
    for (const long double value : values) {
        ASSERT_EQ(GeneralText(value, ','), reference::GeneralText(value, ','))
            << std::hexfloat << value;
    }
}

} // namespace
} // namespace tallbrio
