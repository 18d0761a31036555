#pragma once

#include <windows.h>

#include <string>

namespace tallbrio::win32 {

// A control's text as the ANSI controls hold it: Windows-1252 bytes.
std::string WindowText(HWND window);

// The caption's Windows-1252 bytes as written on screen, the root sign's byte as U+221A.
std::wstring ShownText(const std::string& caption);

// What a control written with ShownText stands for, back in Windows-1252 bytes.
std::string StoredText(HWND control);

} // namespace tallbrio::win32
