// Reads Tallbrio's window from outside, as Windows tools do: finds the window by its class,
// its controls by their identifiers, and reads them with WM_GETTEXT and the status bar's own
// messages. Runs under the same Wine server as the program. One command a run, or, as
// `driver serve`, one command a line of its input, each answer followed by a line of the
// byte 0x04 and the command's exit status (starting Wine takes most of a second):
//   driver window              the window's rectangle and client size
//   driver text ID             a control's text as Unicode (beyond ASCII as \uXXXX)
//   driver rect ID             a control's client rectangle and whether it is shown
//   driver center ID           a control's centre in screen coordinates
//   driver focus               the identifier of the control with the keyboard focus
//   driver status PART         the text of a status bar part
//   driver box                 the error box: caption, text, icon, number of buttons
//   driver enabled             1 while the window takes input, 0 while a box holds it
//   driver capture             the identifier of the control that has captured the pointer
//   driver settingchange       broadcasts WM_SETTINGCHANGE for the regional settings
// Waits up to 10 s for the window (and for the box); exits 1 when it is not there.

#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "win32/control_ids.h"

namespace {

// What the command asked about is not there; the command fails, the server goes on.
struct Missing {};

std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7E) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

std::string UnicodeText(HWND window) {
    std::vector<wchar_t> buffer(65536);
    const auto length =
        SendMessageW(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
    std::string out;
    for (LRESULT i = 0; i < length; ++i) {
        const wchar_t c = buffer[static_cast<std::size_t>(i)];
        if (c >= 0x20 && c <= 0x7E) {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\u%04X", static_cast<unsigned>(c));
            out += hex;
        }
    }
    return out;
}

std::string Text(HWND window) {
    std::vector<char> buffer(65536);
    const auto length =
        SendMessageA(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
    return {buffer.data(), static_cast<std::size_t>(length)};
}

HWND Form() {
    for (int i = 0; i < 100; ++i) {
        if (HWND form = FindWindowA(tallbrio::win32::kFormClass, nullptr))
            return form;
        Sleep(100);
    }
    std::fprintf(stderr, "driver: no window of class TForm1\n");
    throw Missing{};
}

HWND Control(int id) {
    HWND control = GetDlgItem(Form(), id);
    if (control == nullptr) {
        std::fprintf(stderr, "driver: no control %d\n", id);
        throw Missing{};
    }
    return control;
}

// A status bar keeps its texts in its own process: ask it to write them into memory there.
std::string StatusText(int part) {
    HWND status = Control(tallbrio::win32::kStatusBar1);
    DWORD process = 0;
    GetWindowThreadProcessId(status, &process);
    HANDLE handle =
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, process);
    const auto length = LOWORD(SendMessageA(status, SB_GETTEXTLENGTHA, part, 0));
    void* remote = VirtualAllocEx(handle, nullptr, length + 1u, MEM_COMMIT, PAGE_READWRITE);
    SendMessageA(status, SB_GETTEXTA, part, reinterpret_cast<LPARAM>(remote));
    std::string text(length, '\0');
    SIZE_T read = 0;
    ReadProcessMemory(handle, remote, text.data(), length, &read);
    VirtualFreeEx(handle, remote, 0, MEM_RELEASE);
    CloseHandle(handle);
    // Leading tabs are the part's alignment (one centres, two right-align), not its text.
    text.erase(0, text.find_first_not_of('\t') == std::string::npos ? text.size()
                                                                    : text.find_first_not_of('\t'));
    return text;
}

struct BoxParts {
    std::string text;
    bool icon = false;
    int buttons = 0;
};

BOOL CALLBACK CollectBoxParts(HWND child, LPARAM parts) {
    auto& box = *reinterpret_cast<BoxParts*>(parts);
    char className[64] = {};
    GetClassNameA(child, className, sizeof className);
    const LONG style = GetWindowLongA(child, GWL_STYLE);
    if (std::string(className) == "Button")
        ++box.buttons;
    else if (std::string(className) == "Static" && (style & SS_TYPEMASK) == SS_ICON)
        box.icon = SendMessageA(child, STM_GETICON, 0, 0) != 0;
    else if (std::string(className) == "Static" && !Text(child).empty())
        box.text = Text(child);
    return TRUE;
}

int Box() {
    const HWND form = Form();
    for (int i = 0; i < 100; ++i) {
        HWND box = nullptr;
        while ((box = FindWindowExA(nullptr, box, "#32770", nullptr)) != nullptr) {
            if (GetWindow(box, GW_OWNER) != form || !IsWindowVisible(box))
                continue;
            BoxParts parts;
            EnumChildWindows(box, CollectBoxParts, reinterpret_cast<LPARAM>(&parts));
            std::printf("caption=%s\ntext=%s\nicon=%d\nbuttons=%d\nformdisabled=%d\n",
                        Escaped(Text(box)).c_str(), Escaped(parts.text).c_str(), parts.icon ? 1 : 0,
                        parts.buttons, IsWindowEnabled(form) ? 0 : 1);
            return 0;
        }
        Sleep(100);
    }
    std::fprintf(stderr, "driver: no box\n");
    return 1;
}

int ControlId(HWND window) {
    return window != nullptr ? GetDlgCtrlID(window) : 0;
}

int Run(const std::string& command, int argument) {
    if (command == "window") {
        RECT outer{};
        RECT client{};
        GetWindowRect(Form(), &outer);
        GetClientRect(Form(), &client);
        std::printf("%ld %ld %ld %ld client %ld %ld\n", outer.left, outer.top,
                    outer.right - outer.left, outer.bottom - outer.top, client.right,
                    client.bottom);
    } else if (command == "text") {
        std::printf("%s\n", UnicodeText(Control(argument)).c_str());
    } else if (command == "rect") {
        HWND control = Control(argument);
        RECT r{};
        GetWindowRect(control, &r);
        MapWindowPoints(nullptr, Form(), reinterpret_cast<POINT*>(&r), 2);
        std::printf("%ld %ld %ld %ld %s\n", r.left, r.top, r.right - r.left, r.bottom - r.top,
                    IsWindowVisible(control) ? "shown" : "hidden");
    } else if (command == "center") {
        RECT r{};
        GetWindowRect(Control(argument), &r);
        std::printf("%ld %ld\n", (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    } else if (command == "focus") {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        GetGUIThreadInfo(GetWindowThreadProcessId(Form(), nullptr), &info);
        std::printf("%d\n", ControlId(info.hwndFocus));
    } else if (command == "capture") {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        GetGUIThreadInfo(GetWindowThreadProcessId(Form(), nullptr), &info);
        std::printf("%d\n", ControlId(info.hwndCapture));
    } else if (command == "enabled") {
        std::printf("%d\n", IsWindowEnabled(Form()) ? 1 : 0);
    } else if (command == "status") {
        std::printf("%s\n", Escaped(StatusText(argument)).c_str());
    } else if (command == "box") {
        return Box();
    } else if (command == "settingchange") {
        DWORD_PTR result = 0;
        SendMessageTimeoutA(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>("intl"),
                            SMTO_ABORTIFHUNG, 5000, &result);
    } else {
        std::fprintf(stderr, "driver: unknown command '%s'\n", command.c_str());
        return 2;
    }
    return 0;
}

int RunCaught(const std::string& command, int argument) {
    try {
        return Run(command, argument);
    } catch (const Missing&) {
        return 1;
    }
}

int Serve() {
    char line[256];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        std::istringstream words(line);
        std::string command;
        int argument = 0;
        words >> command >> argument;
        const int status = RunCaught(command, argument);
        std::printf("\x04%d\n", status);
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "serve")
        return Serve();
    return RunCaught(command, argc > 2 ? std::atoi(argv[2]) : 0);
}
