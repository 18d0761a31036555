#pragma once

#include <windows.h>

namespace tallbrio::win32 {

// Keys the window handles before the focused control sees them: Tab and Shift+Tab move
// through the tab order, Enter presses a focused button. True for a key it has handled.
bool NavigateByKey(HWND form, const MSG& message);

} // namespace tallbrio::win32
