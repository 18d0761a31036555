#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

// Quotients and roots carry a 64-bit significand; other widths would print other digits.
static_assert(std::numeric_limits<long double>::digits == 64,
              "Tallbrio needs long double with a 64-bit significand (x87 extended precision)");

namespace tallbrio {

struct ParsedOperand {
    std::int32_t value = 0;
    bool wellFormed = false;
};

// Reads a whole number as far as the text forms one; never fails. Texts are Windows-1252 bytes.
ParsedOperand ParseOperand(std::string_view text);

// The value of a well-formed text, otherwise `fallback`.
std::int32_t StrictInteger(std::string_view text, std::int32_t fallback);

std::string IntegerText(std::int32_t value);

// Fifteen significant digits in the general format, with `decimalMark` between the
// integer and fractional digits.
std::string GeneralText(long double value, char decimalMark);

} // namespace tallbrio
