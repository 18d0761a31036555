// GeneralText on every 80-bit pattern: finite values give the text of the core's exact
// reference, digit for digit; the non-finite and invalid encodings the calculator can never
// produce give one of their fixed texts. Runs in the process locale the environment names
// (the test gives it a numeric locale with a 200-byte decimal point), which must change
// nothing.

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/number_text.h"
#include "tests/core/exact_reference.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    std::setlocale(LC_ALL, "");
    char half[512];
    std::snprintf(half, sizeof half, "%.1f", 0.5);
    std::fprintf(stderr, "numeric locale %s writes a half as %s\n",
                 std::setlocale(LC_NUMERIC, nullptr), half);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 11)
        return 0;
    long double value = 0;
    std::memcpy(&value, data, 10); // the x87 extended format's ten bytes
    const char mark = static_cast<char>(data[10]);
    const std::string text = tallbrio::GeneralText(value, mark);
    const unsigned top = data[8] | static_cast<unsigned>(data[9]) << 8;
    const bool integerBit = (data[7] & 0x80) != 0;
    const unsigned exponentField = top & 0x7FFF;
    std::string expected;
    if (exponentField == 0)
        expected = "0"; // zero, denormal and pseudo-denormal
    else if (!integerBit)
        expected = "NAN"; // unnormal, pseudo-infinity, pseudo-NaN
    else if (std::isnan(value))
        expected = "NAN";
    else if (std::isinf(value))
        expected = value < 0 ? "-INF" : "INF";
    else
        expected = tallbrio::reference::GeneralText(value, mark);
    if (text != expected)
        std::abort();
    return 0;
}
