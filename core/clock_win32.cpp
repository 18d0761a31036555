/*
 * Takes all three fields from one GetLocalTime reading, so they belong together.
 */
#include "core/clock.h"

#include <windows.h>

namespace tallbrio {

TimeOfDay LocalClock::Now() const {
    SYSTEMTIME local{};
    GetLocalTime(&local);
    return {local.wHour, local.wMinute, local.wSecond};
}

} // namespace tallbrio
