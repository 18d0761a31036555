// GeneralText on every 80-bit pattern, the non-finite and invalid encodings the calculator can
// never produce among them: no crash, and a short text of the expected characters.

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 11)
        return 0;
    long double value = 0;
    std::memcpy(&value, data, 10); // the x87 extended format's ten bytes
    const char mark = static_cast<char>(data[10]);
    const std::string text = tallbrio::GeneralText(value, mark);
    // "-", 15 digits, the mark, "E", "-" and an exponent of at most four digits.
    if (text.empty() || text.size() > 23)
        std::abort();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool expected = (c >= '0' && c <= '9') || c == mark || c == '-' || c == 'E' ||
                              text == "INF" || text == "-INF" || text == "NAN";
        if (!expected)
            std::abort();
    }
    return 0;
}
