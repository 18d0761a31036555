// Time formats as a locale file may hold them (T_FMT, then T_FMT_AMPM after a NUL): the
// reading never fails, and what it finds hangs together: the clock, the leading zero and the
// designator's place are found together, with the hour, and a time mark only after one.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/time_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string timeFormat = input.substr(0, split);
    const std::string ampmFormat = split == std::string::npos ? "" : input.substr(split + 1);
    const tallbrio::TimeFormatTraits traits = tallbrio::ReadTimeFormat(timeFormat, ampmFormat);
    const bool hour = traits.twentyFourHour.has_value();
    if (traits.hourLeadingZero.has_value() != hour || traits.designatorFirst.has_value() != hour)
        std::abort();
    if (traits.separator && !hour)
        std::abort();
    if (traits.separator && traits.separator->empty())
        std::abort();
    return 0;
}
