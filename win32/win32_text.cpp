/*
 * Moves control text between Windows-1252 bytes and UTF-16 one unit at a time, so a caption keeps
 * its length both ways and the root sign swapped in by ShownText is swapped back by StoredText.
 */
#include "win32/win32_text.h"

#include "core/calculator.h"

namespace tallbrio::win32 {

std::string WindowText(HWND window) {
    // The extra character holds the terminator the read writes; resizing to the count copied drops
    // it, leaving an empty string when nothing is read.
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring ShownText(const std::string& caption) {
    std::wstring text;
    for (const char byte : caption) {
        wchar_t c = 0;
        MultiByteToWideChar(1252, 0, &byte, 1, &c, 1);
        text += byte == RootSign.front() ? L'\x221A' : c;
    }
    return text;
}

std::string StoredText(HWND control) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    std::string bytes;
    for (const wchar_t c : text) {
        char byte = '?';
        // Windows-1252 has no U+221A, so the conversion below could only give a substitute.
        if (c == L'\x221A')
            byte = RootSign.front();
        else
            WideCharToMultiByte(1252, 0, &c, 1, &byte, 1, nullptr, nullptr);
        bytes += byte;
    }
    return bytes;
}

} // namespace tallbrio::win32
