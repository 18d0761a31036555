// Random button presses, field texts of any length and decimal marks on one calculator,
// checked against a model that computes every result text with the exact reference of the
// core's tests: after every step the display is what the model says, square-root mode is
// consistent, and only the two arithmetic failures ever escape, where the model expects them.

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/calculator.h"
#include "core/number_text.h"
#include "tests/core/exact_reference.h"

namespace {

using tallbrio::TCalcDisplay;

bool RootModeConsistent(const TCalcDisplay& d) {
    return (d.Label3 == tallbrio::RootSign) == (!d.Edit3Visible && !d.Label2Visible);
}

// What "Beregn" does to `d`, computed independently; false when it fails.
bool ModelCompute(TCalcDisplay& d, char mark) {
    const std::int32_t a = tallbrio::ParseOperand(d.Edit1).value;
    const std::int32_t b = tallbrio::ParseOperand(d.Edit2).value;
    const auto wrap = [](std::int64_t v) {
        return std::to_string(static_cast<std::int32_t>(static_cast<std::uint32_t>(v)));
    };
    if (d.Label1 == "+")
        d.Edit3 = wrap(std::int64_t{a} + b);
    if (d.Label1 == "-")
        d.Edit3 = wrap(std::int64_t{a} - b);
    if (d.Label1 == "*")
        d.Edit3 = wrap(std::int64_t{a} * b);
    if (d.Label1 == "/") {
        if (b == 0)
            return false;
        d.Edit3 = a == 0
                      ? "0"
                      : tallbrio::reference::GeneralText(tallbrio::reference::Quotient(a, b), mark);
    }
    if (d.Label3 == tallbrio::RootSign) {
        if (a < 0)
            return false;
        d.Edit2 = a == 0
                      ? "0"
                      : tallbrio::reference::GeneralText(tallbrio::reference::SquareRoot(a), mark);
    }
    return true;
}

} // namespace

// The process locale the environment names, as the program's own start-up sets it.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    std::setlocale(LC_ALL, "");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TCalcDisplay display;
    TCalcDisplay model;
    tallbrio::TRegionalFormats formats;
    formats.DecimalMark = ',';
    std::size_t i = 0;
    while (i < size) {
        const std::uint8_t step = data[i++];
        const std::size_t length = i < size ? data[i++] : 0;
        const std::string text(reinterpret_cast<const char*>(data + i), std::min(length, size - i));
        switch (step % 10) {
        case 0:
            tallbrio::Button1Click(display);
            model.Label1 = "+";
            break;
        case 1:
            tallbrio::Button2Click(display);
            model.Label1 = "-";
            break;
        case 2:
            tallbrio::Button3Click(display);
            model.Label1 = "*";
            break;
        case 3:
            tallbrio::Button4Click(display);
            model.Edit1 = model.Edit2 = model.Edit3 = model.Label1 = model.Label3 = "";
            model.Edit3Visible = model.Label2Visible = true;
            model.Label2 = "=";
            break;
        case 4:
            tallbrio::Button6Click(display);
            model.Label1 = "/";
            break;
        case 5:
            tallbrio::Button7Click(display);
            model.Label3SymbolFont = true;
            model.Label3 = tallbrio::RootSign;
            model.Edit3Visible = model.Label2Visible = false;
            model.Label1 = "=";
            break;
        case 6: {
            TCalcDisplay expected = model;
            const bool succeeds = ModelCompute(expected, formats.DecimalMark);
            bool failed = false;
            try {
                tallbrio::Button5Click(display, formats);
            } catch (const tallbrio::EZeroDivide&) {
                failed = true;
            } catch (const tallbrio::EInvalidOp&) {
                failed = true;
            }
            if (failed == succeeds)
                std::abort();
            model = expected;
            break;
        }
        case 7:
            display.Edit1 = model.Edit1 = text;
            i += text.size();
            break;
        case 8:
            display.Edit2 = model.Edit2 = text;
            i += text.size();
            break;
        default:
            formats.DecimalMark = static_cast<char>(step);
            break;
        }
        if (!(display == model) || !RootModeConsistent(display))
            std::abort();
    }
    return 0;
}
