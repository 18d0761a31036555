/*
 * Drives the calculator through its click functions on a plain TCalcDisplay, with no window. An
 * operator click only sets Label1 and the root click sets Label3; Button5Click then reads those
 * signs with Edit1 and Edit2, writes the operator's result to Edit3 and after that the root of
 * Edit1 to Edit2. The tables compare the whole display, so a change to an unrelated field fails
 * too. Failures are checked for their class, their message, what was already written and the
 * floating-point flags.
 */
#include <cfenv>
#include <optional>

#include <gtest/gtest.h>

#include "tests/support/row_name.h"

#include "core/calculator.h"

namespace tallbrio {
namespace {

enum class Mode { None, Plus, Minus, Times, Divide, Root, RootThenPlus };

// Puts the display in the wanted mode by clicks, as a user would, so the signs the calculator
// compares against are its own and not repeated here.
void Choose(TCalcDisplay& display, Mode mode) {
    switch (mode) {
    case Mode::None:
        break;
    case Mode::Plus:
        Button1Click(display);
        break;
    case Mode::Minus:
        Button2Click(display);
        break;
    case Mode::Times:
        Button3Click(display);
        break;
    case Mode::Divide:
        Button6Click(display);
        break;
    case Mode::Root:
        Button7Click(display);
        break;
    // The root click must come first: it sets Label1 to "=", which would wipe out a plus chosen
    // before it.
    case Mode::RootThenPlus:
        Button7Click(display);
        Button1Click(display);
        break;
    }
}

class CalculatorTest : public ::testing::Test {
protected:
    // The results are written with a comma, so the mark is set here rather than left to the
    // default.
    CalculatorTest() { formats.DecimalMark = ','; }
    TRegionalFormats formats;
    TCalcDisplay display;
};

struct Computation {
    const char* name;
    const char* edit1;
    const char* edit2;
    Mode mode;
    // Both expected fields are given in each row: an operator leaves Edit2 as typed, a root leaves
    // Edit3 at "old".
    const char* edit2After;
    const char* edit3After;
};

class ComputationTest : public CalculatorTest, public ::testing::WithParamInterface<Computation> {};

TEST_P(ComputationTest, Beregn) {
    const Computation& c = GetParam();
    display.Edit1 = c.edit1;
    display.Edit2 = c.edit2;
    display.Edit3 = "old";
    Choose(display, c.mode);
    // Copied after the mode is chosen, so the signs and the visibility set by the clicks are part
    // of what must stay unchanged.
    TCalcDisplay expected = display;
    expected.Edit2 = c.edit2After;
    expected.Edit3 = c.edit3After;
    Button5Click(display, formats);
    EXPECT_EQ(display, expected);
}

// Sums, differences and products wrap at 32 bits (65536 times 65536 gives 0), while a quotient
// does not: -2147483648 over -1 is 2147483648. A malformed operand counts up to its first bad
// character and loses its sign, so "-5x" plus 0 is 5. RootReadsEdit2First shows the order: 9 + 1
// gives 10 from the old Edit2, then the root 3 replaces it. The root of 2 rounds to
// 1,41421356237310 at 15 digits, and the last zero is dropped.
INSTANTIATE_TEST_SUITE_P(
    Operations, ComputationTest,
    ::testing::Values(
        Computation{"Sum", "7", "2", Mode::Plus, "2", "9"},
        Computation{"Difference", "2", "7", Mode::Minus, "7", "-5"},
        Computation{"Product", "7", "2", Mode::Times, "2", "14"},
        Computation{"Quotient", "7", "2", Mode::Divide, "2", "3,5"},
        Computation{"WholeQuotient", "6", "3", Mode::Divide, "3", "2"},
        Computation{"Third", "1", "3", Mode::Divide, "3", "0,333333333333333"},
        Computation{"NegativeZeroQuotient", "0", "-5", Mode::Divide, "-5", "0"},
        Computation{"MinOverMinusOne", "-2147483648", "-1", Mode::Divide, "-1", "2147483648"},
        Computation{"MinTimesMinusOne", "-2147483648", "-1", Mode::Times, "-1", "-2147483648"},
        Computation{"SumWraps", "2147483647", "1", Mode::Plus, "1", "-2147483648"},
        Computation{"DifferenceWraps", "-2147483648", "1", Mode::Minus, "1", "2147483647"},
        Computation{"ProductWraps", "65536", "65536", Mode::Times, "65536", "0"},
        Computation{"MalformedCounts", "12abc", "3", Mode::Plus, "3", "15"},
        Computation{"MalformedSignDropped", "-5x", "0", Mode::Plus, "0", "5"},
        Computation{"DecimalCommaTruncates", "3,5", "2", Mode::Times, "2", "6"},
        Computation{"HexOperands", "$10", "0x2", Mode::Times, "0x2", "32"},
        Computation{"RootWhole", "16", "anything", Mode::Root, "4", "old"},
        Computation{"RootFraction", "2", "anything", Mode::Root, "1,4142135623731", "old"},
        Computation{"RootOfEmpty", "", "anything", Mode::Root, "0", "old"},
        Computation{"RootReadsEdit2First", "9", "1", Mode::RootThenPlus, "3", "10"},
        Computation{"NoOperator", "5", "5", Mode::None, "5", "old"}),
    RowName());

struct Failure {
    const char* name;
    const char* edit1;
    const char* edit2;
    Mode mode;
    const char* message;
    // Tells which of the two exception classes is expected; the message alone would not show that
    // the right one was thrown.
    bool zeroDivide;
};

class FailureTest : public CalculatorTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(FailureTest, LeavesTheFailingFieldAndRaisesNoFlags) {
    const Failure& c = GetParam();
    display.Edit1 = c.edit1;
    display.Edit2 = c.edit2;
    display.Edit3 = "old";
    Choose(display, c.mode);
    const TCalcDisplay before = display;
    // The flags are sticky, so one left by an earlier computation would otherwise be blamed on
    // this click.
    std::feclearexcept(FE_ALL_EXCEPT);
    try {
        Button5Click(display, formats);
        FAIL() << "no failure";
    } catch (const EZeroDivide& e) {
        EXPECT_TRUE(c.zeroDivide);
        EXPECT_STREQ(e.what(), c.message);
    } catch (const EInvalidOp& e) {
        EXPECT_FALSE(c.zeroDivide);
        EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_EQ(display, before);
    EXPECT_EQ(std::fetestexcept(FE_DIVBYZERO | FE_INVALID), 0);
}

// An empty operand reads as 0, so ZeroOverZero is 0 / 0, an invalid operation and not a division
// by zero. The root of -4 fails with no operator chosen, so nothing is written before it.
INSTANTIATE_TEST_SUITE_P(Operations, FailureTest,
                         ::testing::Values(Failure{"DivisionByZero", "7", "0", Mode::Divide,
                                                   "Floating point division by zero", true},
                                           Failure{"ZeroOverZero", "0", "", Mode::Divide,
                                                   "Invalid floating point operation", false},
                                           Failure{"RootOfNegative", "-4", "9", Mode::Root,
                                                   "Invalid floating point operation", false}),
                         RowName());

TEST_F(CalculatorTest, FailureKeepsEarlierStepsAndBothClassesAreMathErrors) {
    // In root mode with "/" chosen, a division failure stops before the root is taken...
    display.Edit1 = "9";
    display.Edit2 = "0";
    Button7Click(display);
    // Chosen after the root click, or "=" would replace the "/" and nothing would be divided.
    Button6Click(display);
    EXPECT_THROW(Button5Click(display, formats), EMathError);
    // Had the root been taken first, Edit2 would now be "3".
    EXPECT_EQ(display.Edit2, "0");
    // ...and a root failure comes after the sum has been written.
    display.Edit1 = "-4";
    display.Edit2 = "1";
    Button1Click(display);
    EXPECT_THROW(Button5Click(display, formats), EInvalidOp);
    EXPECT_EQ(display.Edit3, "-3");
    EXPECT_EQ(display.Edit2, "1");
    // The next computation behaves as if nothing had failed.
    display.Edit1 = "16";
    // The plus and the root mode still stand: 16 + 1 gives 17 with the old Edit2, then the root 4
    // replaces it.
    Button5Click(display, formats);
    EXPECT_EQ(display.Edit3, "17");
    EXPECT_EQ(display.Edit2, "4");
}

TEST_F(CalculatorTest, RootModeAndClear) {
    display.Edit1 = "1";
    display.Edit2 = "2";
    display.Edit3 = "3";
    Button7Click(display);
    EXPECT_EQ(display.Label3, RootSign);
    // The byte itself is pinned as well, since a changed RootSign would still pass the comparison
    // above.
    EXPECT_EQ(display.Label3, "\xD6");
    EXPECT_TRUE(display.Label3SymbolFont);
    EXPECT_FALSE(display.Edit3Visible);
    EXPECT_FALSE(display.Label2Visible);
    EXPECT_EQ(display.Label1, "=");

    // An operator replaces the "=" but stays in root mode.
    Button3Click(display);
    EXPECT_EQ(display.Label1, "*");
    EXPECT_EQ(display.Label3, RootSign);
    EXPECT_FALSE(display.Edit3Visible);

    Button4Click(display);
    TCalcDisplay expected;
    expected.Label3SymbolFont = true; // "C" leaves the font choice alone
    EXPECT_EQ(display, expected);
}

TEST_F(CalculatorTest, OperatorsChangeOnlyTheSign) {
    display.Edit1 = "1";
    display.Edit2 = "2";
    display.Edit3 = "3";
    const std::pair<void (*)(TCalcDisplay&), const char*> operators[] = {
        {Button1Click, "+"}, {Button2Click, "-"}, {Button3Click, "*"}, {Button6Click, "/"}};
    for (const auto& [click, sign] : operators) {
        // Copied anew each round, because the display still carries the sign of the click before.
        TCalcDisplay expected = display;
        expected.Label1 = sign;
        click(display);
        EXPECT_EQ(display, expected);
    }
}

TEST_F(CalculatorTest, ComparisonsAreExact) {
    display.Edit1 = "4";
    display.Edit2 = "5";
    display.Edit3 = "old";
    // Each label holds or resembles a real sign, but only a whole match may compute: a trailing
    // space, a second character or the root sign in Label1 leaves Edit3 alone.
    for (const char* label : {"+ ", "/\xD6", "\xD6"}) {
        display.Label1 = label;
        Button5Click(display, formats);
        EXPECT_EQ(display.Edit3, "old") << label;
    }
    display.Label1.clear();
    // A doubled root sign is not root mode; otherwise Edit2 would become "2", the root of 4.
    display.Label3 = "\xD6\xD6";
    Button5Click(display, formats);
    EXPECT_EQ(display.Edit2, "5");
}

TEST_F(CalculatorTest, DecimalMarkIsReadAtFormatting) {
    display.Edit1 = "1";
    display.Edit2 = "4";
    Button6Click(display);
    // Changed after the operator click and again between two computations: the operands and the
    // "/" stay, and only the mark in the text differs.
    formats.DecimalMark = '.';
    Button5Click(display, formats);
    EXPECT_EQ(display.Edit3, "0.25");
    formats.DecimalMark = ',';
    Button5Click(display, formats);
    EXPECT_EQ(display.Edit3, "0,25");
}

} // namespace
} // namespace tallbrio
