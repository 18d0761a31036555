/*
 * Reads the system time and converts it with localtime_r into a local buffer.
 */
#include "core/clock.h"

#include <ctime>

namespace tallbrio {

TimeOfDay LocalClock::Now() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_hour, local.tm_min, local.tm_sec};
}

} // namespace tallbrio
