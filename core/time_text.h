#pragma once

#include <string>

#include "core/regional_formats.h"

namespace tallbrio {

struct TimeOfDay {
    int hour = 0; // 0–23
    int minute = 0;
    int second = 0;
};

// The clock text: `formats.LongTimePattern` with its h, hh, mm, ss, AMPM and ":" filled in.
std::string TimeText(const TimeOfDay& time, const TRegionalFormats& formats);

} // namespace tallbrio
