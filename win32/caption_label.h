#pragma once

#include <windows.h>

#include <string>

namespace tallbrio::win32 {

// Writes a label's caption and sizes the label to it in its font: as wide as the caption,
// one line high; an empty caption is one space wide. `radical` writes the caption with
// ShownText, the root sign as U+221A, into a Unicode label.
void SetCaption(HWND label, const std::string& caption, bool radical);

} // namespace tallbrio::win32
