#pragma once

#include <windows.h>

namespace tallbrio::win32 {

// What the program asks of Windows about screen density, each function looked up as it is
// used: the newest calls are missing on older Windows and on Wine, and the program starts
// there all the same.

// The process aware of each monitor's density: per-monitor v2 (Windows 10 1703 and later),
// else per-monitor (8.1), else the system's density (7). The manifest asks the same; this
// holds where it was not read.
void DeclareDpiAwareness();

// The density `window` is shown at (Windows 10 1607 and later), else the screen's.
int DpiOf(HWND window);

// The system's status-bar font at `dpi`, or null where Windows cannot say and the status bar
// keeps the font it made itself, which is already at the screen's density.
HFONT CreateStatusBarFont(int dpi);

// The size of a window of `style` around a client area of `width` × `height` at `dpi`.
SIZE FrameSize(int width, int height, DWORD style, int dpi);

} // namespace tallbrio::win32
