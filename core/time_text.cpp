/*
 * Writes a time of day by scanning the pattern from left to right, replacing each mark it
 * recognises and copying other bytes unchanged. Whether "AMPM" occurs anywhere in the pattern
 * decides between a 12-hour and a 24-hour clock before the scan starts.
 */
#include "core/time_text.h"

#include <string_view>

namespace tallbrio {
namespace {

void AppendTwoDigits(std::string& text, int value) {
    text += static_cast<char>('0' + (value / 10 % 10));
    text += static_cast<char>('0' + (value % 10));
}

} // namespace

std::string TimeText(const TimeOfDay& time, const TRegionalFormats& formats) {
    const std::string_view pattern = formats.LongTimePattern;
    const bool twelveHour = pattern.find("AMPM") != std::string_view::npos;
    int hour = time.hour;
    if (twelveHour) {
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        hour %= 12;
        if (hour == 0)
            hour = 12;
    }

    std::string text;
    // "hh" has to be tested before "h", or hour 9 would come out as "99".
    for (std::size_t i = 0; i < pattern.size();) {
        const std::string_view rest = pattern.substr(i);
        if (rest.starts_with("AMPM")) {
            // Uses the original hour, since the reduced one no longer tells morning from
            // afternoon.
            text += time.hour < 12 ? formats.AmText : formats.PmText;
            i += 4;
        } else if (rest.starts_with("hh")) {
            AppendTwoDigits(text, hour);
            i += 2;
        } else if (rest.starts_with("h")) {
            text += std::to_string(hour);
            i += 1;
        } else if (rest.starts_with("mm")) {
            AppendTwoDigits(text, time.minute);
            i += 2;
        } else if (rest.starts_with("ss")) {
            AppendTwoDigits(text, time.second);
            i += 2;
        } else if (rest.starts_with(":")) {
            text += formats.TimeMark;
            i += 1;
        } else {
            text += rest.front();
            i += 1;
        }
    }
    return text;
}

} // namespace tallbrio
