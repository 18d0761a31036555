// GeneralText, division and square root checked against exact big-integer arithmetic.

#include <clocale>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/row_name.h"

#include "core/calculator.h"
#include "core/number_text.h"
#include "exact_reference.h"

namespace tallbrio {
namespace {

// Random and hand-picked operands go through the calculator's handlers or straight into
// GeneralText, and the text must equal what the reference namespace builds from the same value.
// Divide and Root start from a fresh TCalcDisplay on each call, so no case depends on an earlier
// one. The generators have fixed seeds, and a mismatch prints the value as a hex float or prints
// its operands, so a failure can be reproduced. Some hard quotients also carry literal texts, and
// a separate test proves that their digits have the property that makes them hard.
TRegionalFormats CommaFormats() {
    TRegionalFormats formats;
    formats.DecimalMark = ',';
    return formats;
}

// The operands go in as text through Edit1 and Edit2, and the quotient comes back as text in
// Edit3. Button6Click must come first; Button5Click then receives the formats that supply the
// comma, so Divide(7, 2) reads "3,5".
std::string Divide(std::int32_t a, std::int32_t b) {
    TCalcDisplay display;
    display.Edit1 = IntegerText(a);
    display.Edit2 = IntegerText(b);
    Button6Click(display);
    Button5Click(display, CommaFormats());
    return display.Edit3;
}

// Takes one operand, so the result is read from Edit2 and not from Edit3 as in Divide.
std::string Root(std::int32_t a) {
    TCalcDisplay display;
    display.Edit1 = IntegerText(a);
    Button7Click(display);
    Button5Click(display, CommaFormats());
    return display.Edit2;
}

TEST(GeneralTextReference, RandomValuesAcrossTheRange) {
    std::mt19937_64 random(20261218);
    std::uniform_int_distribution<int> exponent(-80, 80);
    for (int i = 0; i < 200000; ++i) {
        // With bit 63 set the significand lies in [2^63, 2^64). After the scaling by exponent - 64
        // the value lies in [2^(e-1), 2^e), so a drawn exponent of 1 gives a number from 1 up to
        // 2.
        const std::uint64_t significand = random() | (std::uint64_t{1} << 63);
        long double value =
            std::ldexp(static_cast<long double>(significand), exponent(random) - 64);
        if (i % 2 != 0)
            value = -value;
        // The assertion ends the test at the first mismatch, which avoids up to 200000 messages
        // with the same cause.
        ASSERT_EQ(GeneralText(value, ','), reference::GeneralText(value, ','))
            << std::hexfloat << value;
    }
}

TEST(GeneralTextReference, RandomValuesAtTheEndsOfTheRange) {
    std::mt19937_64 random(20261219);
    std::uniform_int_distribution<int> exponent(-16445, 16384);
    for (int i = 0; i < 300; ++i) {
        const std::uint64_t significand = random() | (std::uint64_t{1} << 63);
        const long double value =
            std::ldexp(static_cast<long double>(significand), exponent(random) - 64);
        // The smallest normal extended value is 2^-16382, so a drawn exponent below -16381 gives a
        // denormal or zero. Such draws are dropped and not replaced, so at most 300 values are
        // compared.
        if (std::fpclassify(value) != FP_NORMAL)
            continue;
        ASSERT_EQ(GeneralText(value, ','), reference::GeneralText(value, ','))
            << std::hexfloat << value;
    }
}

// The process's numeric locale, set for one test and restored after it.
class NumericLocale {
public:
    // A null name only queries the current setting. The answer is copied into a string at once
    // because the next setlocale call may overwrite the C library's buffer.
    explicit NumericLocale(const char* name) : saved_(std::setlocale(LC_NUMERIC, nullptr)) {
        active_ = std::setlocale(LC_NUMERIC, name) != nullptr;
    }
    // Runs on every way out of the test, including the early returns of GTEST_SKIP and a failed
    // ASSERT, so later tests get the former locale back.
    ~NumericLocale() { std::setlocale(LC_NUMERIC, saved_.c_str()); }
    // A copy would restore the locale a second time, at a moment unrelated to the scope that set
    // it.
    NumericLocale(const NumericLocale&) = delete;
    NumericLocale& operator=(const NumericLocale&) = delete;
    // False when setlocale refused the name; the process locale is then unchanged.
    bool Active() const { return active_; }

private:
    std::string saved_;
    bool active_ = false;
};

// The digits are the value's own whatever the C library's locale says: here a decimal point
// of 200 bytes, longer than any number text (written by tests/support/long-decimal-point,
// since localedef takes only one character).
TEST(GeneralTextReference, DigitsIgnoreTheProcessLocale) {
#ifdef _WIN32
    const NumericLocale locale("German_Germany.1252");
    const std::string point = ",";
#else
    const NumericLocale locale("long_mark.UTF-8");
    const std::string point(200, ',');
#endif
    if (!locale.Active())
        GTEST_SKIP() << "the test locale is missing";
    char probe[512];
    std::snprintf(probe, sizeof probe, "%.1f", 3.5);
    // Proves that the locale is really in force for the C library. Without this check the
    // expectations below could pass although nothing had changed. The longest probe is 202
    // characters, well inside the buffer.
    ASSERT_EQ(std::string(probe), "3" + point + "5");

    EXPECT_EQ(Divide(7, 2), "3,5");
    EXPECT_EQ(Divide(-1, 3), "-0,333333333333333");
    EXPECT_EQ(Root(2), "1,4142135623731");
    EXPECT_EQ(GeneralText(1.0e-300L, '.'), "1E-300");
    std::mt19937_64 random(20261220);
    std::uniform_int_distribution<int> exponent(-80, 80);
    for (int i = 0; i < 2000; ++i) {
        const long double value = std::ldexp(
            static_cast<long double>(random() | (std::uint64_t{1} << 63)), exponent(random) - 64);
        // The mark is a point here, while the locale's own is made of commas, so a mark taken from
        // the locale would show up as a difference.
        ASSERT_EQ(GeneralText(value, '.'), reference::GeneralText(value, '.'))
            << std::hexfloat << value;
    }
}

TEST(GeneralTextReference, HardValues) {
    // The distance between neighbouring 64-bit significand values from 1 to 2. Below 1 the
    // distance is half of that, so 1 - oneUlp / 2 is the last value before 1.
    const long double oneUlp = std::ldexp(1.0L, -63);
    const long double values[] = {
        1.0L - oneUlp / 2, // sixteen and more nines: carries to 1
        1.0e15L - 0.5L,
        1.0e15L - 0.25L, // E 15 carrying into E 16
        123456789012345.0L,
        999999999999999.0L, // the last plain E 15 texts
        1.0e15L,
        1234567890123456.0L, // the first scientific E 16 texts
        0.001L,
        0.000999999999999999999L,
        0.0001L,
        0.00009999999999999999L,
        0.00001L,
        1.0e-4L * (1.0L - oneUlp),
        5.0e-16L,
        0.5L,
        2147483648.0L,
        std::numeric_limits<long double>::min(),
        std::numeric_limits<long double>::max(),
    };
    for (long double value : values) {
        EXPECT_EQ(GeneralText(value, ','), reference::GeneralText(value, ','))
            << std::hexfloat << value;
        EXPECT_EQ(GeneralText(-value, ','), reference::GeneralText(-value, ','))
            << std::hexfloat << value;
    }
}

TEST(DivisionReference, RandomOperandPairs) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 300000; ++i) {
        auto a = static_cast<std::int32_t>(random());
        auto b = static_cast<std::int32_t>(random());
        // Remainder 0 has no case and keeps both operands from the whole 32-bit range.
        switch (i % 4) {
        case 1: // small divisors give long whole parts
            // The remainder is converted to a signed type before 1000 is taken off; in unsigned
            // arithmetic a small remainder would wrap to a huge number. The divisor ends up in
            // -1000 to 1000.
            b = static_cast<std::int32_t>(random() % 2001) - 1000;
            break;
        case 2: // small over large crosses into the scientific form
            a = static_cast<std::int32_t>(random() % 20001) - 10000;
            break;
        case 3: // both small: the everyday case
            a = static_cast<std::int32_t>(random() % 1000);
            b = static_cast<std::int32_t>(random() % 100) + 1;
            break;
        }
        // A zero divisor has no quotient, and the reference is asked only for non-zero ones. A
        // zero dividend is covered by the NegativeZero row with its literal text.
        if (a == 0 || b == 0)
            continue;
        ASSERT_EQ(Divide(a, b), reference::GeneralText(reference::Quotient(a, b), ','))
            << a << " / " << b;
    }
}

struct HardQuotient {
    const char* name;
    std::int32_t a;
    std::int32_t b;
    const char* text;
};

class HardQuotientTest : public ::testing::TestWithParam<HardQuotient> {};

TEST_P(HardQuotientTest, MatchesTheExtendedValue) {
    const HardQuotient& c = GetParam();
    // The literal pins the text independently of the reference, so an error shared by the code and
    // the reference would still show.
    EXPECT_EQ(Divide(c.a, c.b), c.text);
    if (c.a != 0) {
        EXPECT_EQ(Divide(c.a, c.b), reference::GeneralText(reference::Quotient(c.a, c.b), ','));
    }
}

// The lowest operand is written as -2147483647 - 1 because 2147483648 does not fit an int32.
// Divided by -1 it gives 2147483648, which does not fit either, so that row fails if the quotient
// is taken in 32-bit integers.
INSTANTIATE_TEST_SUITE_P(
    Quotients, HardQuotientTest,
    ::testing::Values(HardQuotient{"ThreeAndAHalf", 7, 2, "3,5"}, HardQuotient{"Whole", 6, 3, "2"},
                      HardQuotient{"NegativeZero", 0, -5, "0"},
                      HardQuotient{"MinOverMinusOne", -2147483647 - 1, -1, "2147483648"},
                      HardQuotient{"MinOverOne", -2147483647 - 1, 1, "-2147483648"},
                      HardQuotient{"OneOverMin", 1, -2147483647 - 1, "-4,65661287307739E-10"},
                      HardQuotient{"LastPlainSmall", 1, 10000, "0,0001"},
                      HardQuotient{"FirstScientificSmall", 1, 100000, "1E-5"},
                      HardQuotient{"LastPlainBelowSwitch", 9999, 10000000, "0,0009999"},
                      HardQuotient{"FirstScientificBelowSwitch", 9999, 100000000, "9,999E-5"},
                      // The 18 digits end in 500 although the exact value's 16th digit is 4:
                      // rounding twice gives …55 where rounding once would give …54.
                      HardQuotient{"TwiceRoundedUp", -1729646222, 87912, "-19674,7454499955"},
                      HardQuotient{"TwiceRoundedUpAgain", 259662938, 70836, "3665,69171042973"},
                      // The extended quotient rounds to …500 at 18 digits, the exact fraction to
                      // …499: the text follows the extended value.
                      HardQuotient{"ExtendedNotExact", 615470, 961, "640,447450572321"},
                      HardQuotient{"ExtendedNotExactAgain", -378909269, 45074, "-8406,3821493544"}),
    RowName());

TEST(DivisionReference, HardCasesAreWhatTheyClaim) {
    // Gives the 18 significant digits of the extended quotient; substr(15) then leaves the three
    // that decide the second rounding, to 15 digits.
    auto eighteen = [](std::int32_t a, std::int32_t b) {
        return reference::RoundTiesToEven(reference::ExactDecimal(reference::Quotient(a, b)), 18)
            .digits;
    };
    EXPECT_EQ(eighteen(-1729646222, 87912).substr(15), "500");
    // One rounding of the exact fraction ends in 954, while the expected text of this row ends in
    // 955.
    EXPECT_EQ(reference::FractionRounded(-1729646222, 87912, 15).digits, "196747454499954");
    EXPECT_EQ(eighteen(615470, 961).substr(15), "500");
    EXPECT_EQ(reference::FractionRounded(615470, 961, 18).digits.substr(15), "499");
}

TEST(RootReference, RandomAndHardOperands) {
    std::mt19937_64 random(11);
    // 46340 squared is 2147395600, the largest perfect square in range, and 46341 * 46340 is
    // 2147441940, which still fits. 46341 squared would overflow.
    std::vector<std::int32_t> operands = {1, 2, 3, 4, 16, 2147483647, 46340 * 46340, 46341 * 46340};
    // The mask clears the sign bit, so the operands run from 0 to 2147483647; a zero is skipped in
    // the loop below.
    for (int i = 0; i < 100000; ++i)
        operands.push_back(static_cast<std::int32_t>(random() & 0x7FFFFFFF));
    for (std::int32_t a : operands) {
        if (a == 0)
            continue;
        ASSERT_EQ(Root(a), reference::GeneralText(reference::SquareRoot(a), ',')) << a;
    }
    // Fifteen digits give 1,41421356237310, and the trailing zero is dropped, which leaves
    // fourteen.
    EXPECT_EQ(Root(2), "1,4142135623731");
    EXPECT_EQ(Root(16), "4");
}

} // namespace
} // namespace tallbrio
