// The Win32 floor: a bare window of the same controls, a focused field and a status-bar
// part changed every second, written the plainest way, to set Tallbrio.exe's figures beside.

#include <windows.h>

#include <commctrl.h>

#include <cstdio>

namespace {

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_TIMER: {
        SYSTEMTIME now;
        GetLocalTime(&now);
        char text[16];
        // The leading tab makes the status bar centre the text in its part. Tab, eight characters
        // such as 09:05:07 and the terminator take 10 of the 16 bytes.
        std::snprintf(text, sizeof text, "\t%02u:%02u:%02u", now.wHour, now.wMinute, now.wSecond);
        SendMessageA(GetDlgItem(window, 99), SB_SETTEXTA, 1, reinterpret_cast<LPARAM>(text));
        return 0;
    }
    case WM_SIZE:
        // A status bar places itself along the parent's bottom edge when it receives WM_SIZE and
        // ignores the sizes passed, so zeros are enough.
        SendMessageA(GetDlgItem(window, 99), WM_SIZE, 0, 0);
        return 0;
    case WM_DESTROY:
        // Makes GetMessageA return 0, which ends the loop in WinMain.
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, message, w, l);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
    // Registers the status bar's window class, so it has to run before that control is created.
    InitCommonControlsEx(&controls);
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = "Floor";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowA("Floor", "Floor", WS_OVERLAPPEDWINDOW, 195, 124, 473, 141, nullptr,
                                nullptr, instance, nullptr);
    const struct {
        const char* kind;
        const char* text;
        int x, y, w, h;
        DWORD style;
    } children[] = {
        {"STATIC", "", 144, 16, 3, 13, 0},         {"STATIC", "=", 304, 24, 8, 13, 0},
        {"STATIC", "", 0, 24, 3, 13, 0},           {"EDIT", "", 16, 16, 121, 21, WS_BORDER},
        {"EDIT", "", 168, 16, 121, 21, WS_BORDER}, {"EDIT", "", 320, 16, 121, 21, WS_BORDER},
        {"BUTTON", "+", 112, 40, 33, 25, 0},       {"BUTTON", "-", 144, 40, 33, 25, 0},
        {"BUTTON", "*", 112, 64, 33, 25, 0},       {"BUTTON", "Beregn", 224, 48, 75, 25, 0},
        {"BUTTON", "C", 328, 48, 25, 25, 0},       {"BUTTON", "/", 144, 64, 33, 25, 0},
        {"BUTTON", "\xD6", 176, 40, 33, 25, 0}};
    // A negative height asks for a character height of 11 units, not a cell height that includes
    // internal leading.
    HFONT font =
        CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    HWND first = nullptr;
    for (const auto& c : children) {
        HWND child = CreateWindowA(c.kind, c.text, WS_CHILD | WS_VISIBLE | c.style, c.x, c.y, c.w,
                                   c.h, window, nullptr, instance, nullptr);
        SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        // Of the three kinds only "EDIT" begins with E, so this keeps the leftmost field, the one
        // at x = 16, for the focus.
        if (first == nullptr && c.kind[0] == 'E')
            first = child;
    }
    // The id 99 is how WindowProc finds the bar again. The zero position and size don't matter,
    // since the bar sizes itself.
    HWND status = CreateWindowA(STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0,
                                0, 0, window, reinterpret_cast<HMENU>(99), instance, nullptr);
    // These are right edges, not widths: part 1, where the clock is written, runs from 100 to 200.
    const int parts[] = {100, 200, 300};
    SendMessageA(status, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(parts));
    // With no callback the timer delivers WM_TIMER to WindowProc, and the first time of day
    // appears after one second.
    SetTimer(window, 1, 1000, nullptr);
    ShowWindow(window, show);
    SetFocus(first);
    MSG message;
    // The comparison with 0 ends the loop on WM_QUIT (0) and also on an error (-1).
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
