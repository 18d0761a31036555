#include "core/number_text.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace tallbrio {
namespace {

constexpr std::uint32_t kDecimalStop = 214748364; // one more digit could pass 2^32
constexpr std::uint32_t kHexStop = 0x0FFFFFFF;

std::int32_t AsSigned(std::uint32_t bits) {
    return static_cast<std::int32_t>(bits);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

ParsedOperand ReadDecimal(std::string_view digits, bool negative) {
    if (digits.empty())
        return {0, false};
    std::uint32_t acc = 0;
    for (char c : digits) {
        // A stopped reading keeps the digits taken so far but drops the sign.
        if (c < '0' || c > '9' || acc > kDecimalStop)
            return {AsSigned(acc), false};
        acc = acc * 10 + static_cast<std::uint32_t>(c - '0');
    }
    const bool fits = acc <= 2147483647u || (negative && acc <= 2147483648u);
    return {AsSigned(negative ? 0u - acc : acc), fits};
}

ParsedOperand ReadHexadecimal(std::string_view digits) {
    if (digits.empty())
        return {0, false};
    std::uint32_t acc = 0;
    for (char c : digits) {
        const int digit = HexDigit(c);
        if (digit < 0 || acc > kHexStop)
            return {AsSigned(acc), false};
        acc = acc * 16 + static_cast<std::uint32_t>(digit);
    }
    return {AsSigned(acc), true};
}

} // namespace

ParsedOperand ParseOperand(std::string_view text) {
    if (text.empty())
        return {0, false};
    std::size_t pos = text.find_first_not_of(' ');
    if (pos == std::string_view::npos)
        return ReadDecimal({}, false);
    std::string_view rest = text.substr(pos);
    switch (rest.front()) {
    case '-':
        return ReadDecimal(rest.substr(1), true);
    case '+':
        return ReadDecimal(rest.substr(1), false);
    case '$':
    case 'x':
    case 'X':
        return ReadHexadecimal(rest.substr(1));
    case '0':
        rest.remove_prefix(1);
        if (rest.empty())
            return {0, true};
        if (rest.front() == 'x' || rest.front() == 'X')
            return ReadHexadecimal(rest.substr(1));
        return ReadDecimal(rest, false);
    default:
        return ReadDecimal(rest, false);
    }
}

std::int32_t StrictInteger(std::string_view text, std::int32_t fallback) {
    const ParsedOperand parsed = ParseOperand(text);
    return parsed.wellFormed ? parsed.value : fallback;
}

std::string IntegerText(std::int32_t value) {
    std::uint32_t magnitude =
        value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    std::array<char, 11> digits{};
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    std::string text = value < 0 ? "-" : "";
    while (count > 0)
        text += digits[--count];
    return text;
}

namespace {

struct ExtendedBits {
    std::uint64_t significand;
    unsigned exponentField;
    bool negative;
};

ExtendedBits Decompose(long double value) {
    // x87 extended layout: 64-bit significand with explicit integer bit, then sign and
    // 15-bit exponent.
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &value, sizeof bytes);
    ExtendedBits bits{};
    std::memcpy(&bits.significand, bytes, 8);
    const unsigned top = static_cast<unsigned>(bytes[8]) | static_cast<unsigned>(bytes[9]) << 8;
    bits.exponentField = top & 0x7FFF;
    bits.negative = (top & 0x8000) != 0;
    return bits;
}

struct DecimalDigits {
    std::array<char, 18> digits; // d1 … d18 as ASCII, d1 not '0'
    int exponent;                // the magnitude is 0.d1d2…d18 × 10^exponent
};

// The 18 leading digits, rounded to nearest with ties to even from the exact binary
// value. glibc converts exactly and rounds in the current rounding mode, which is
// always to-nearest here.
DecimalDigits LeadingDigits(long double magnitude) {
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, "%.17Le", magnitude);
    DecimalDigits out{};
    std::size_t count = 0;
    int i = 0;
    // Skip whatever radix character the process locale prints; only digits count.
    for (; i < length && buffer[i] != 'e'; ++i) {
        if (buffer[i] >= '0' && buffer[i] <= '9' && count < out.digits.size())
            out.digits[count++] = buffer[i];
    }
    int exponent = 0;
    bool negativeExponent = false;
    for (++i; i < length; ++i) {
        if (buffer[i] == '-')
            negativeExponent = true;
        else if (buffer[i] >= '0' && buffer[i] <= '9')
            exponent = exponent * 10 + (buffer[i] - '0');
    }
    out.exponent = (negativeExponent ? -exponent : exponent) + 1;
    return out;
}

} // namespace

std::string GeneralText(long double value, char decimalMark) {
    const ExtendedBits bits = Decompose(value);
    if (bits.exponentField == 0 || value == 0)
        return "0";
    // Never produced by the calculator, but a text must still come out.
    if (bits.exponentField == 0x7FFF) {
        if (bits.significand == std::uint64_t{1} << 63)
            return bits.negative ? "-INF" : "INF";
        return "NAN";
    }
    if ((bits.significand >> 63) == 0) // unnormal: the FPU rejects it as an operand
        return "NAN";

    DecimalDigits leading = LeadingDigits(bits.negative ? -value : value);
    std::string digits(leading.digits.begin(), leading.digits.begin() + 15);
    int exponent = leading.exponent;
    if (leading.digits[15] >= '5') {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i == 0) {
            digits = "1";
            ++exponent;
        } else {
            ++digits[i - 1];
        }
    }
    digits.erase(digits.find_last_not_of('0') + 1);

    std::string text = bits.negative ? "-" : "";
    const int count = static_cast<int>(digits.size());
    if (exponent > 15 || exponent < -3) {
        text += digits[0];
        if (count > 1) {
            text += decimalMark;
            text.append(digits, 1);
        }
        text += 'E';
        text += IntegerText(exponent - 1);
    } else if (exponent <= 0) {
        text += '0';
        text += decimalMark;
        text.append(static_cast<std::size_t>(-exponent), '0');
        text += digits;
    } else {
        const auto whole = static_cast<std::size_t>(exponent);
        if (digits.size() <= whole) {
            text += digits;
            text.append(whole - digits.size(), '0');
        } else {
            text.append(digits, 0, whole);
            text += decimalMark;
            text.append(digits, whole);
        }
    }
    return text;
}

} // namespace tallbrio
