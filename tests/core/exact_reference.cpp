/*
 * Computes with big integers the values and texts that the calculator's arithmetic should give. A
 * long double is split into an integer and a power of two, turned into its decimal digits, rounded
 * and laid out as text; quotients and roots go the other way, from exact integers to a 64-bit
 * significand. Each step works on exact values or states its one rounding, so a mismatch points at
 * the code under test. The sign is carried apart from the magnitude almost throughout.
 */
#include "exact_reference.h"

#include <boost/multiprecision/cpp_int.hpp>
#include <cmath>
#include <stdexcept>

namespace tallbrio::reference {
namespace {

using boost::multiprecision::cpp_int;

// value = significand × 2^exponent with a 64-bit significand.
void Split(long double value, std::uint64_t& significand, int& exponent) {
    // frexp gives a fraction from one half up to 1, so the significand has its top bit set. The
    // value 1 becomes 0.5 with e = 1, hence 2^63 and exponent -63. The sign is dropped here.
    int e = 0;
    const long double fraction = std::frexp(std::fabs(value), &e);
    significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    exponent = e - 64;
}

long double Assemble(cpp_int significand, int exponent, bool negative) {
    // The significand must already fit in 64 bits; callers bring a longer one back before they
    // come here.
    const long double magnitude =
        std::ldexp(static_cast<long double>(static_cast<std::uint64_t>(significand)), exponent);
    return negative ? -magnitude : magnitude;
}

// The integer nearest to numerator / denominator, ties to even.
cpp_int DivideRounded(const cpp_int& numerator, const cpp_int& denominator) {
    cpp_int quotient = numerator / denominator;
    // The doubled remainder is compared with the denominator, which avoids a fraction. 5 / 2
    // leaves 2 against 2, a tie, and the even 2 stays; 7 / 2 ties at 3 and goes up to 4. Both
    // arguments must be positive.
    const cpp_int twice = 2 * (numerator % denominator);
    if (twice > denominator || (twice == denominator && (quotient & 1) != 0))
        ++quotient;
    return quotient;
}

// Decimal digits to an integer; cpp_int's own parser reads a leading "0" as octal.
cpp_int FromDigits(const std::string& digits) {
    cpp_int value = 0;
    for (char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

// Keeps the low 32 bits as a signed number: 2147483648 becomes -2147483648.
std::int32_t Wrapped(std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value & 0xFFFFFFFF));
}

} // namespace

Operand ParseOperand(std::string_view text) {
    if (text.empty())
        return {0, false};
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ')
        ++at;
    bool negative = false;
    bool hexadecimal = false;
    if (at < text.size()) {
        // Sign and prefix exclude each other: after "-" the digits are decimal, so "-$10" stops at
        // once with 0 and is malformed. A leading 0 is consumed, which changes nothing for "012".
        const char first = text[at];
        if (first == '-' || first == '+') {
            negative = first == '-';
            ++at;
        } else if (first == '$' || first == 'x' || first == 'X') {
            hexadecimal = true;
            ++at;
        } else if (first == '0') {
            ++at;
            if (at == text.size())
                return {0, true};
            if (text[at] == 'x' || text[at] == 'X') {
                hexadecimal = true;
                ++at;
            }
        }
    }
    // Only spaces, a lone sign or a bare prefix such as "0x" ends here, unlike a single "0", which
    // is well formed.
    if (at == text.size())
        return {0, false};
    const std::int64_t base = hexadecimal ? 16 : 10;
    // The largest values that may take one more digit: 0xFFFFFFF and 2147483647 / 10. Past this
    // check the decimal accumulator can still reach 2147483649, so the last line tests the range
    // again.
    const std::int64_t stop = hexadecimal ? 268435455 : 214748364;
    std::int64_t acc = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        std::int64_t digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hexadecimal && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hexadecimal && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        // Stops before the bad or surplus digit and returns what was read without its sign, so
        // "-5x" gives 5.
        if (digit < 0 || acc > stop)
            return {Wrapped(acc), false};
        acc = acc * base + digit;
    }
    // Hexadecimal may fill all 32 bits and is still well formed: "$FFFFFFFF" is -1.
    if (hexadecimal)
        return {Wrapped(acc), true};
    return {Wrapped(negative ? -acc : acc), acc <= 2147483647 || (negative && acc == 2147483648)};
}

Decimal ExactDecimal(long double value) {
    std::uint64_t significand = 0;
    int exponent = 0;
    Split(value, significand, exponent);
    Decimal out;
    // Reached from 2^63 up, where the value is a whole number and shifting is exact.
    if (exponent >= 0) {
        out.digits = (cpp_int(significand) << exponent).str();
        out.exponent = static_cast<int>(out.digits.size());
    } else {
        // m / 2^k = m × 5^k / 10^k: the digits of an integer, shifted k places.
        out.digits = (cpp_int(significand) *
                      boost::multiprecision::pow(cpp_int(5), static_cast<unsigned>(-exponent)))
                         .str();
        // The exponent is negative here and moves the point left: 0.5 has 64 digits, a 5 and
        // zeros, and 64 - 64 = 0 puts them right after the point. Trailing zeros stay.
        out.exponent = static_cast<int>(out.digits.size()) + exponent;
    }
    return out;
}

Decimal RoundTiesToEven(const Decimal& decimal, std::size_t count) {
    if (decimal.digits.size() <= count)
        return {decimal.digits + std::string(count - decimal.digits.size(), '0'), decimal.exponent};
    // The first digit must not be zero, or the integer would lose it and the length check below
    // would miss a carry.
    cpp_int kept = FromDigits(decimal.digits.substr(0, count));
    // The dropped digits against one half of the last kept digit's unit, compared as text:
    // thousands of digits for the extreme exponents.
    const std::string_view dropped = std::string_view(decimal.digits).substr(count);
    const bool aboveHalf =
        dropped.front() > '5' ||
        (dropped.front() == '5' && dropped.find_first_not_of('0', 1) != std::string_view::npos);
    // An exact half goes to the even neighbour: at one digit "25" stays 2 and "35" becomes 4,
    // while "251" is above half and becomes 3.
    const bool half = dropped.front() == '5' && !aboveHalf;
    if (aboveHalf || (half && (kept & 1) != 0))
        ++kept;
    std::string digits = kept.str();
    int exponent = decimal.exponent;
    // With two digits kept, "996" becomes 100, is cut to "10" and has its exponent raised by one.
    if (digits.size() > count) { // 99…9 carried into a new digit
        digits.resize(count);
        ++exponent;
    }
    return {digits, exponent};
}

std::string GeneralText(long double value, char decimalMark) {
    if (value == 0 || std::fpclassify(value) == FP_SUBNORMAL)
        return "0";
    const Decimal eighteen = RoundTiesToEven(ExactDecimal(value), 18);
    // The second rounding, half up on the 16th digit, is the format's own.
    cpp_int fifteen = FromDigits(eighteen.digits.substr(0, 15));
    if (eighteen.digits[15] >= '5')
        ++fifteen;
    std::string digits = fifteen.str();
    // Taken before the zeros are removed: a carry to 16 digits raises the exponent by one, while
    // dropped zeros must not change it.
    int exponent = eighteen.exponent + static_cast<int>(digits.size()) - 15;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string text = value < 0 ? "-" : "";
    // Plain notation covers 0,0001 (exponent -3) up to 15 whole digits. 0.00001 becomes "1E-5",
    // and 10^15 becomes "1E15"; one is subtracted since the point moves behind the first digit.
    if (exponent > 15 || exponent < -3) {
        std::string mantissa = digits.substr(0, 1);
        if (digits.size() > 1)
            mantissa += decimalMark + digits.substr(1);
        return text + mantissa + "E" + std::to_string(exponent - 1);
    }
    if (exponent <= 0)
        return text + "0" + decimalMark + std::string(static_cast<std::size_t>(-exponent), '0') +
               digits;
    const auto whole = static_cast<std::size_t>(exponent);
    // No fraction is left, so the removed zeros come back: "2" with exponent 2 is 20.
    if (digits.size() <= whole)
        return text + digits + std::string(whole - digits.size(), '0');
    return text + digits.substr(0, whole) + decimalMark + digits.substr(whole);
}

long double Quotient(std::int32_t a, std::int32_t b) {
    if (a == 0 || b == 0)
        throw std::invalid_argument("reference quotient needs non-zero operands");
    const bool negative = (a < 0) != (b < 0);
    // Widened before abs, since the magnitude of -2147483648 does not fit in 32 bits.
    const cpp_int numerator = boost::multiprecision::abs(cpp_int(a));
    const cpp_int denominator = boost::multiprecision::abs(cpp_int(b));
    // Scale so that the quotient has 64 or 65 bits, then round once to 64.
    const int shift = 64 + static_cast<int>(msb(denominator)) - static_cast<int>(msb(numerator));
    cpp_int significand = DivideRounded(numerator << shift, denominator);
    int exponent = -shift;
    if (msb(significand) >= 64) {
        // Divided again from the numerator, as halving the rounded result would round twice. For 7
        // / 2 the shift 63 gives 65 bits, so 62 is used.
        significand = DivideRounded(numerator << (shift - 1), denominator);
        exponent = 1 - shift;
    }
    return Assemble(significand, exponent, negative);
}

long double SquareRoot(std::int32_t a) {
    if (a <= 0)
        throw std::invalid_argument("reference root needs a positive operand");
    // sqrt(a × 4^s) with 64 bits; an integer square root is never exactly halfway.
    int s = 62 - static_cast<int>(msb(cpp_int(a))) / 2;
    cpp_int root = boost::multiprecision::sqrt(cpp_int(a) << (2 * s));
    // The starting s gives a root of 63 bits, and one more step brings it to 64.
    while (msb(root) < 63) {
        ++s;
        root = boost::multiprecision::sqrt(cpp_int(a) << (2 * s));
    }
    // The remainder decides the rounding: for n = 7 and root 2 it is 3, more than 2, so the root
    // becomes 3; for n = 6 it is 2 and the root stays.
    const cpp_int n = cpp_int(a) << (2 * s);
    if (n - root * root > root) // n > (root + ½)² − ¼
        ++root;
    if (msb(root) >= 64) { // rounded up to 2^64
        root >>= 1;
        --s;
    }
    return Assemble(root, -s, false);
}

Decimal FractionRounded(std::int32_t a, std::int32_t b, std::size_t count) {
    const cpp_int numerator = boost::multiprecision::abs(cpp_int(a));
    const cpp_int denominator = boost::multiprecision::abs(cpp_int(b));
    // Forty digits beyond the integer part, plus a sticky digit for any remainder.
    const cpp_int scale = boost::multiprecision::pow(cpp_int(10), 40);
    const cpp_int scaled = numerator * scale;
    std::string digits = cpp_int(scaled / denominator).str();
    const int exponent = static_cast<int>(digits.size()) - 40;
    // Added after the exponent is taken, so it does not move the point; it only makes a cut-off
    // tail count as more than an exact half.
    if (scaled % denominator != 0)
        digits += '1';
    return RoundTiesToEven({digits, exponent}, count);
}

} // namespace tallbrio::reference
