#include "core/float_env.h"

#include <cfenv>

namespace tallbrio {

void SetStartupFloatingPointMode() {
    // glibc's default environment on x86-64 is exactly this: the x87 at 64-bit precision,
    // round to nearest, every exception masked (a failure is detected, never trapped).
    std::fesetenv(FE_DFL_ENV);
}

} // namespace tallbrio
