/*
 * Carries out the calculator's buttons on a TCalcDisplay, which holds all the state between
 * clicks. The operator buttons only write Label1, and Button7Click marks root mode in Label3;
 * Button5Click later reads both to decide what to compute.
 */
#include "core/calculator.h"

#include <cmath>
#include <cstdint>

#include "core/number_text.h"

namespace tallbrio {
namespace {

// Keeps the low 32 bits, so 2147483647 + 1 becomes -2147483648.
std::int32_t Wrap(std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

} // namespace

void Button1Click(TCalcDisplay& display) {
    display.Label1 = '+';
}
void Button2Click(TCalcDisplay& display) {
    display.Label1 = '-';
}
void Button3Click(TCalcDisplay& display) {
    display.Label1 = '*';
}
void Button6Click(TCalcDisplay& display) {
    display.Label1 = '/';
}

void Button7Click(TCalcDisplay& display) {
    display.Label3SymbolFont = true;
    display.Label3 = RootSign;
    display.Edit3Visible = false;
    display.Label2Visible = false;
    // Matches none of the four operators, so Button5Click computes only the root until an operator
    // button is pressed.
    display.Label1 = '=';
}

void Button4Click(TCalcDisplay& display) {
    display.Edit1.clear();
    display.Edit2.clear();
    display.Edit3.clear();
    display.Label1.clear();
    display.Label3.clear();
    display.Edit3Visible = true;
    display.Label2Visible = true;
    display.Label2 = '=';
}

void Button5Click(TCalcDisplay& display, const TRegionalFormats& formats) {
    const std::int64_t a = ParseOperand(display.Edit1).value;
    const std::int64_t b = ParseOperand(display.Edit2).value;

    // The failing cases are caught before the FPU sees them, so no trap can fire and no
    // exception flag is left behind for the next computation.
    if (display.Label1 == "+")
        display.Edit3 = IntegerText(Wrap(a + b));
    if (display.Label1 == "-")
        display.Edit3 = IntegerText(Wrap(a - b));
    if (display.Label1 == "*")
        display.Edit3 = IntegerText(Wrap(a * b));
    if (display.Label1 == "/") {
        // 0 / 0 is an invalid operation, any other a / 0 a division by zero.
        if (b == 0) {
            if (a == 0)
                throw EInvalidOp();
            throw EZeroDivide();
        }
        const long double quotient = static_cast<long double>(a) / static_cast<long double>(b);
        display.Edit3 = GeneralText(quotient, formats.DecimalMark);
    }
    // Not an else: with an operator also set, both results are computed. The root of Edit1 goes to
    // Edit2, as Button7Click hides Edit3.
    if (display.Label3 == RootSign) {
        if (a < 0)
            throw EInvalidOp();
        display.Edit2 = GeneralText(std::sqrt(static_cast<long double>(a)), formats.DecimalMark);
    }
}

} // namespace tallbrio
