// Random button presses and field texts on one calculator: after every step square-root mode
// is consistent, and only the two arithmetic failures ever escape.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/calculator.h"

namespace {

bool RootModeConsistent(const tallbrio::TCalcDisplay& d) {
    return (d.Label3 == tallbrio::RootSign) == (!d.Edit3Visible && !d.Label2Visible);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tallbrio::TCalcDisplay display;
    tallbrio::TRegionalFormats formats;
    formats.DecimalMark = ',';
    std::size_t i = 0;
    while (i < size) {
        const std::uint8_t step = data[i++];
        const std::size_t length = i < size ? data[i++] % 16 : 0;
        const std::string text(reinterpret_cast<const char*>(data + i), std::min(length, size - i));
        switch (step % 10) {
        case 0:
            tallbrio::Button1Click(display);
            break;
        case 1:
            tallbrio::Button2Click(display);
            break;
        case 2:
            tallbrio::Button3Click(display);
            break;
        case 3:
            tallbrio::Button4Click(display);
            break;
        case 4:
            tallbrio::Button6Click(display);
            break;
        case 5:
            tallbrio::Button7Click(display);
            break;
        case 6:
            try {
                tallbrio::Button5Click(display, formats);
            } catch (const tallbrio::EZeroDivide&) {
            } catch (const tallbrio::EInvalidOp&) {
            }
            break;
        case 7:
            display.Edit1 = text;
            i += text.size();
            break;
        case 8:
            display.Edit2 = text;
            i += text.size();
            break;
        default:
            formats.DecimalMark = static_cast<char>(step);
            break;
        }
        if (!RootModeConsistent(display))
            std::abort();
    }
    return 0;
}
