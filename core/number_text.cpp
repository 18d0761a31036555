#include "core/number_text.h"

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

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
    for (const char c : digits) {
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
    for (const char c : digits) {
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
    const std::size_t pos = text.find_first_not_of(' ');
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
        digits[count++] = static_cast<char>('0' + (magnitude % 10));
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

// A non-negative integer of any size, in 32-bit limbs, least significant first. Enough
// arithmetic for an exact decimal expansion: no C library conversion, whose radix character
// and buffer would be the process locale's, is involved.
class BigNumber {
public:
    explicit BigNumber(std::uint64_t value) {
        while (value != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(value));
            value >>= 32;
        }
    }

    void Multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t product = (std::uint64_t{limb} * factor) + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0)
            limbs_.push_back(static_cast<std::uint32_t>(carry));
    }

    void MultiplyByPowerOfFive(int power) {
        for (; power >= 13; power -= 13)
            Multiply(1220703125); // 5^13, the largest that fits a limb
        for (; power > 0; --power)
            Multiply(5);
    }

    void ShiftLeft(int bits) {
        if (limbs_.empty())
            return;
        limbs_.insert(limbs_.begin(), static_cast<std::size_t>(bits / 32), 0);
        const int rest = bits % 32;
        if (rest == 0)
            return;
        std::uint32_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            const std::uint32_t next = limb >> (32 - rest);
            limb = limb << rest | carry;
            carry = next;
        }
        if (carry != 0)
            limbs_.push_back(carry);
    }

    // Subtracts `other`, which must not be larger.
    void Subtract(const BigNumber& other) {
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            std::int64_t difference =
                std::int64_t{limbs_[i]} - borrow - (i < other.limbs_.size() ? other.limbs_[i] : 0);
            borrow = difference < 0 ? 1 : 0;
            if (difference < 0)
                difference += std::int64_t{1} << 32;
            limbs_[i] = static_cast<std::uint32_t>(difference);
        }
        while (!limbs_.empty() && limbs_.back() == 0)
            limbs_.pop_back();
    }

    friend int Compare(const BigNumber& a, const BigNumber& b) {
        if (a.limbs_.size() != b.limbs_.size())
            return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
        for (std::size_t i = a.limbs_.size(); i-- > 0;) {
            if (a.limbs_[i] != b.limbs_[i])
                return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        }
        return 0;
    }

private:
    std::vector<std::uint32_t> limbs_;
};

// The 18 leading digits of significand × 2^binaryExponent (significand with its top bit
// set), rounded to nearest with ties to even from the exact binary value. The value is the
// fraction numerator / denominator, scaled by a power of ten until it lies in [1, 10); each
// digit is then the number of times the denominator goes into the remainder.
DecimalDigits LeadingDigits(std::uint64_t significand, int binaryExponent) {
    // The value lies in [2^(e+63), 2^(e+64)): log10 of the lower end, rounded down, is the
    // decimal exponent or one below it.
    int power = static_cast<int>(std::floor((binaryExponent + 63) * 0.30102999566398119521));
    // value / 10^power = significand × 2^(e − power) / 5^power: the twos of the power of ten
    // cancel against the binary exponent, which keeps both numbers short.
    BigNumber numerator(significand);
    BigNumber denominator(1);
    const int twos = binaryExponent - power;
    if (twos >= 0)
        numerator.ShiftLeft(twos);
    else
        denominator.ShiftLeft(-twos);
    if (power >= 0)
        denominator.MultiplyByPowerOfFive(power);
    else
        numerator.MultiplyByPowerOfFive(-power);
    BigNumber tenDenominators = denominator;
    tenDenominators.Multiply(10);
    while (Compare(numerator, tenDenominators) >= 0) {
        denominator = tenDenominators;
        tenDenominators.Multiply(10);
        ++power;
    }
    while (Compare(numerator, denominator) < 0) {
        numerator.Multiply(10);
        --power;
    }

    // One to nine denominators, so that each digit costs comparisons and one subtraction.
    std::vector<BigNumber> multiples(10, denominator);
    for (std::size_t k = 2; k < multiples.size(); ++k)
        multiples[k].Multiply(static_cast<std::uint32_t>(k));
    DecimalDigits out{};
    for (char& digit : out.digits) {
        std::size_t count = 9;
        while (count > 0 && Compare(numerator, multiples[count]) < 0)
            --count;
        if (count > 0)
            numerator.Subtract(multiples[count]);
        digit = static_cast<char>('0' + count);
        numerator.Multiply(10);
    }
    // The remainder, times ten now, against half the denominator's ten: past the half, or
    // at it with an odd last digit, rounds up.
    BigNumber half = denominator;
    half.Multiply(5);
    const int against = Compare(numerator, half);
    if (against > 0 || (against == 0 && (out.digits.back() - '0') % 2 != 0)) {
        std::size_t i = out.digits.size();
        while (i > 0 && out.digits[i - 1] == '9')
            out.digits[--i] = '0';
        if (i == 0) {
            out.digits.front() = '1';
            ++power;
        } else {
            ++out.digits[i - 1];
        }
    }
    out.exponent = power + 1;
    return out;
}

// Significand × 5^k for the exponents the calculator produces: a 64 × 64-bit product in two
// 64-bit halves. 32-bit targets have no 128-bit integer type, so there it is built from four
// 32-bit products.
struct Wide {
    std::uint64_t high;
    std::uint64_t low;
};

Wide MultiplyWide(std::uint64_t a, std::uint64_t b) {
#ifdef __SIZEOF_INT128__
    __extension__ using Product = unsigned __int128; // a GCC and Clang type, hence pedantic
    const Product product = static_cast<Product>(a) * b;
    return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
#else
    const std::uint64_t aLow = a & 0xFFFFFFFF;
    const std::uint64_t aHigh = a >> 32;
    const std::uint64_t bLow = b & 0xFFFFFFFF;
    const std::uint64_t bHigh = b >> 32;
    const std::uint64_t lowLow = aLow * bLow;
    const std::uint64_t lowHigh = aLow * bHigh;
    const std::uint64_t highLow = aHigh * bLow;
    const std::uint64_t highHigh = aHigh * bHigh;
    const std::uint64_t middle = (lowLow >> 32) + (lowHigh & 0xFFFFFFFF) + (highLow & 0xFFFFFFFF);
    return {highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32),
            (middle << 32) | (lowLow & 0xFFFFFFFF)};
#endif
}

// 5^0 … 5^27, every power of five below 2^64.
constexpr std::array<std::uint64_t, 28> kPowersOfFive = [] {
    std::array<std::uint64_t, 28> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& p : powers) {
        p = power;
        power *= 5;
    }
    return powers;
}();

constexpr std::uint64_t kEighteenDigits = 1000000000000000000; // 10^18

// The 18 digits of LeadingDigits as the integer d1…d18, when value × 10^k lands in
// [10^17, 10^18) with 0 <= k <= 27: every quotient and root of 32-bit operands (10^-10 to
// 10^10) and more. Then significand × 10^k × 2^e = significand × 5^k / 2^s with s > 0, and
// the product of the significand and 5^k fits 128 bits: the digits are its top bits and the
// rounding is decided by the bits shifted out, exactly. False outside that range.
bool LeadingDigitsFixed(std::uint64_t significand, int binaryExponent, std::uint64_t& digits,
                        int& exponent) {
    // As in LeadingDigits: the decimal exponent is `power` or one more.
    const int power = static_cast<int>(std::floor((binaryExponent + 63) * 0.30102999566398119521));
    for (int k = 17 - power; k >= 17 - power - 1; --k) {
        if (k < 0 || k >= static_cast<int>(kPowersOfFive.size()))
            return false;
        // 10^17 <= value × 10^k < 10^19 < 2^64 with significand >= 2^63 and the product
        // below 2^128: s is at least 1 and below 72.
        const int s = -(binaryExponent + k);
        if (s < 1 || s > 127)
            return false; // never, by the above; the shifts below need it
        const Wide product = MultiplyWide(significand, kPowersOfFive[static_cast<std::size_t>(k)]);
        // The quotient and how the bits shifted out compare with one half.
        std::uint64_t quotient = 0;
        bool aboveHalf = false;
        bool half = false;
        if (s > 64) {
            const std::uint64_t halfBit = std::uint64_t{1} << (s - 65);
            const std::uint64_t rest = product.high & ((halfBit << 1) - 1);
            quotient = product.high >> (s - 64);
            aboveHalf = rest > halfBit || (rest == halfBit && product.low != 0);
            half = rest == halfBit && product.low == 0;
        } else if (s == 64) {
            quotient = product.high;
            aboveHalf = product.low > std::uint64_t{1} << 63;
            half = product.low == std::uint64_t{1} << 63;
        } else {
            // value × 10^k < 2^64, so the high half is below 2^s and this loses nothing.
            const std::uint64_t halfBit = std::uint64_t{1} << (s - 1);
            const std::uint64_t rest = product.low & ((halfBit << 1) - 1);
            quotient = product.high << (64 - s) | product.low >> s;
            aboveHalf = rest > halfBit;
            half = rest == halfBit;
        }
        if (quotient >= kEighteenDigits)
            continue; // one digit too many: one power of ten less
        if (aboveHalf || (half && quotient % 2 != 0))
            ++quotient;
        exponent = 18 - k;
        if (quotient == kEighteenDigits) { // 99…9 carried into a new digit
            quotient /= 10;
            ++exponent;
        }
        digits = quotient;
        return true;
    }
    return false;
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

    // Normal encodings only from here: the value is significand × 2^(field − 16383 − 63).
    const int binaryExponent = static_cast<int>(bits.exponentField) - 16383 - 63;
    std::uint64_t eighteen = 0;
    int exponent = 0;
    if (!LeadingDigitsFixed(bits.significand, binaryExponent, eighteen, exponent)) {
        const DecimalDigits leading = LeadingDigits(bits.significand, binaryExponent);
        for (const char digit : leading.digits)
            eighteen = eighteen * 10 + static_cast<std::uint64_t>(digit - '0');
        exponent = leading.exponent;
    }
    // Then to fifteen, half up on the sixteenth digit alone.
    constexpr std::uint64_t kFifteenDigits = 1000000000000000; // 10^15
    std::uint64_t fifteen = eighteen / 1000;
    if (eighteen % 1000 >= 500)
        ++fifteen;
    if (fifteen == kFifteenDigits) {
        fifteen /= 10;
        ++exponent;
    }
    std::array<char, 15> digits{};
    for (std::size_t i = digits.size(); i-- > 0; fifteen /= 10)
        digits[i] = static_cast<char>('0' + (fifteen % 10));
    std::size_t count = digits.size();
    while (digits[count - 1] == '0')
        --count;

    // At most a sign, "0", the mark, three zeros and fifteen digits, or a sign, a digit, the
    // mark, fourteen digits, "E-" and four exponent digits.
    std::array<char, 32> text{};
    std::size_t length = 0;
    const auto put = [&](char c) { text[length++] = c; };
    const auto putDigits = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i)
            put(digits[i]);
    };
    if (bits.negative)
        put('-');
    if (exponent > 15 || exponent < -3) {
        put(digits[0]);
        if (count > 1) {
            put(decimalMark);
            putDigits(1, count);
        }
        put('E');
        int shown = exponent - 1;
        if (shown < 0) {
            put('-');
            shown = -shown;
        }
        std::array<char, 5> exponentDigits{};
        std::size_t exponentCount = 0;
        do {
            exponentDigits[exponentCount++] = static_cast<char>('0' + (shown % 10));
            shown /= 10;
        } while (shown != 0);
        while (exponentCount > 0)
            put(exponentDigits[--exponentCount]);
    } else if (exponent <= 0) {
        put('0');
        put(decimalMark);
        for (int i = exponent; i < 0; ++i)
            put('0');
        putDigits(0, count);
    } else {
        const auto whole = static_cast<std::size_t>(exponent);
        if (count <= whole) {
            putDigits(0, count);
            for (std::size_t i = count; i < whole; ++i)
                put('0');
        } else {
            putDigits(0, whole);
            put(decimalMark);
            putDigits(whole, count);
        }
    }
    return {text.data(), length};
}

} // namespace tallbrio
