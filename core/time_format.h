#pragma once

#include <optional>
#include <string>

namespace tallbrio {

// What a C-library time format (strftime conversions, as T_FMT gives it) says about the
// clock.
struct TimeFormatTraits {
    std::optional<bool> twentyFourHour;
    std::optional<bool> hourLeadingZero;
    std::optional<bool> designatorFirst;
    std::optional<std::string> separator; // in the format's own codeset
};

// `timeFormat` is T_FMT; `ampmFormat` is T_FMT_AMPM, which "%r" stands for.
TimeFormatTraits ReadTimeFormat(const std::string& timeFormat, const std::string& ampmFormat);

} // namespace tallbrio
