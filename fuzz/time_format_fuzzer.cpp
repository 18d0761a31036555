// Two halves of the clock text. The reading of a locale's time formats (T_FMT, then
// T_FMT_AMPM after a NUL) never fails, and what it finds hangs together: the clock, the
// leading zero and the designator's place are found together, with the hour, and a time mark
// only after one. The writing of a time by a long time pattern gives what a formatter of the
// pattern rules of its own, below, gives, for any pattern, marks, designators and time.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/time_format.h"
#include "core/time_text.h"

namespace {

void CheckTraits(const std::string& input) {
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
}

std::string TwoDigits(int value) {
    return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

// The pattern's elements, longest first, each with what it writes; any other byte stands for
// itself. With AMPM anywhere the hour runs 12, 1, …, 11 twice a day.
std::string ExpectedTimeText(const tallbrio::TimeOfDay& time,
                             const tallbrio::TRegionalFormats& formats) {
    const std::string& pattern = formats.LongTimePattern;
    const bool twelve = pattern.find("AMPM") != std::string::npos;
    const int hour = twelve ? (time.hour + 11) % 12 + 1 : time.hour;
    const struct {
        std::string_view element;
        std::string text;
    } elements[] = {
        {"AMPM", time.hour < 12 ? formats.AmText : formats.PmText},
        {"hh", TwoDigits(hour)},
        {"h", hour >= 10 ? TwoDigits(hour) : std::string(1, static_cast<char>('0' + hour))},
        {"mm", TwoDigits(time.minute)},
        {"ss", TwoDigits(time.second)},
        {":", std::string(1, formats.TimeMark)},
    };
    std::string text;
    std::size_t at = 0;
    while (at < pattern.size()) {
        const auto found = std::find_if(std::begin(elements), std::end(elements), [&](auto& e) {
            return pattern.compare(at, e.element.size(), e.element) == 0;
        });
        if (found == std::end(elements)) {
            text += pattern[at++];
        } else {
            text += found->text;
            at += found->element.size();
        }
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    CheckTraits(input);

    // Hour, minute, second, time mark, the designators' lengths, the designators, the pattern.
    if (size < 6)
        return 0;
    const tallbrio::TimeOfDay time{data[0] % 24, data[1] % 60, data[2] % 60};
    tallbrio::TRegionalFormats formats;
    formats.TimeMark = static_cast<char>(data[3]);
    std::size_t at = 6;
    const auto take = [&](std::size_t length) {
        const std::string part = input.substr(std::min(at, size), length);
        at += part.size();
        return part;
    };
    formats.AmText = take(data[4] % 16);
    formats.PmText = take(data[5] % 16);
    formats.LongTimePattern = take(std::string::npos);
    if (tallbrio::TimeText(time, formats) != ExpectedTimeText(time, formats))
        std::abort();
    return 0;
}
