// Any bytes read as an operand, against the reading of the core's exact reference, which
// follows the rules step by step: the same value and the same flag, and a value written back
// reads as itself.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/number_text.h"
#include "tests/core/exact_reference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const tallbrio::ParsedOperand parsed = tallbrio::ParseOperand(text);
    const tallbrio::reference::Operand expected = tallbrio::reference::ParseOperand(text);
    if (parsed.value != expected.value || parsed.wellFormed != expected.wellFormed)
        std::abort();
    const tallbrio::ParsedOperand again =
        tallbrio::ParseOperand(tallbrio::IntegerText(parsed.value));
    if (again.value != parsed.value || !again.wellFormed)
        std::abort();
    return 0;
}
