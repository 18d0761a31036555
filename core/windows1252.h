#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tallbrio {

// All interface and number texts are single bytes in Windows-1252. The five bytes the code
// page leaves undefined map to the C1 controls of the same value, so every byte round-trips.
char32_t Windows1252ToUnicode(unsigned char byte);

// The byte for a code point, or nothing when Windows-1252 cannot write it.
std::optional<char> UnicodeToWindows1252(char32_t codePoint);

// A whole UTF-32 text, or nothing when any character has no byte.
std::optional<std::string> Windows1252FromUtf32(std::u32string_view text);

// A whole UTF-8 text, or nothing when it is malformed or any character has no byte.
std::optional<std::string> Windows1252FromUtf8(std::string_view text);

} // namespace tallbrio
