#include "core/float_env.h"

#include <cfloat>

namespace tallbrio {

void SetStartupFloatingPointMode() {
    // The x87 at 64-bit precision (the C runtime's own default is 53), round to nearest,
    // every exception masked: a failure is detected before it happens, never trapped.
    _clearfp();
    _controlfp(_PC_64 | _RC_NEAR | _MCW_EM, _MCW_PC | _MCW_RC | _MCW_EM);
}

} // namespace tallbrio
