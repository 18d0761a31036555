#pragma once

// An exact decimal reference for the number texts, on arbitrary-precision integers, sharing
// no code with the core.

#include <cstdint>
#include <string>
#include <string_view>

namespace tallbrio::reference {

struct Decimal {
    std::string digits; // first digit not '0'
    int exponent;       // the value is 0.digits × 10^exponent
};

struct Operand {
    std::int32_t value;
    bool wellFormed;
};

// An operand text read by the rules, step by step, with 64-bit arithmetic throughout.
Operand ParseOperand(std::string_view text);

// Every decimal digit of a finite, non-zero long double.
Decimal ExactDecimal(long double value);

// `decimal` rounded to `count` digits, to nearest with ties to even.
Decimal RoundTiesToEven(const Decimal& decimal, std::size_t count);

// The text of the general format: 18 digits rounded once from the exact value, then to 15.
std::string GeneralText(long double value, char decimalMark);

// a / b and the square root of a, rounded once to a 64-bit significand.
long double Quotient(std::int32_t a, std::int32_t b);
long double SquareRoot(std::int32_t a);

// The exact fraction a / b (non-zero) rounded once to `count` digits, ties to even.
Decimal FractionRounded(std::int32_t a, std::int32_t b, std::size_t count);

} // namespace tallbrio::reference
