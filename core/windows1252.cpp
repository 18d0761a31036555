/*
 * Converts between Windows-1252 bytes and Unicode. Bytes outside 0x80–0x9F equal their code
 * points, and a table covers the rest in both directions. UTF-8 input is first decoded completely
 * to UTF-32 and then mapped to bytes, and both text conversions give a whole result or none.
 */
#include "core/windows1252.h"

#include <array>

namespace tallbrio {
namespace {

// 0x80–0x9F are the only bytes that differ from Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80–87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88–8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90–97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98–9F
};

} // namespace

char32_t Windows1252ToUnicode(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControls[byte - 0x80];
    return byte;
}

std::optional<char> UnicodeToWindows1252(char32_t codePoint) {
    // Code points 0x80–0x9F are left to the table search: 0x81 is found there and keeps its value,
    // while 0x80 is absent and gives nothing.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<char>(codePoint);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == codePoint)
            return static_cast<char>(0x80 + i);
    }
    return std::nullopt;
}

std::optional<std::string> Windows1252FromUtf32(std::u32string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (const char32_t codePoint : text) {
        const auto byte = UnicodeToWindows1252(codePoint);
        if (!byte)
            return std::nullopt;
        bytes += *byte;
    }
    return bytes;
}

std::optional<std::string> Windows1252FromUtf8(std::string_view text) {
    std::u32string codePoints;
    codePoints.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The length of the sequence and the least code point it may stand for.
        std::size_t length = 2;
        if (lead < 0x80)
            length = 1;
        else if (lead >= 0xF0)
            length = 4;
        else if (lead >= 0xE0)
            length = 3;
        // Indexed by sequence length. It catches overlong forms: E0 80 80 decodes to 0, below the
        // 0x800 that three bytes require.
        constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        // Rejects stray continuation bytes, leads C0 and C1, which could only start overlong
        // forms, and sequences running past the end of the text.
        if ((lead >= 0x80 && lead < 0xC2) || lead > 0xF4 || i + length > text.size())
            return std::nullopt;
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. E2 82
        // AC starts as 2, becomes 0x82, then 0x20AC, which maps to byte 0x80.
        char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            codePoint = codePoint << 6 | (next & 0x3F);
        }
        if (codePoint < kLeast[length] || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return std::nullopt;
        codePoints += codePoint;
        i += length;
    }
    return Windows1252FromUtf32(codePoints);
}

} // namespace tallbrio
