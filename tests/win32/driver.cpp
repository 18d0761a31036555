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
//   driver taskbar             the program's windows the taskbar lists, and the window's owner
//   driver syscommand WHO CODE posts WM_SYSCOMMAND CODE to the window (form) or the entry
//   driver state               the window shown or hidden, the entry iconic, the active window
//   driver activate            brings the taskbar entry's window to the front, as Alt+Tab does
//   driver metrics TEXT...     the screen's DPI, the window font's height by the layout's rule
//                              ("MS Sans Serif", 8 points), and each text's width in it
//   driver msaa ID             a control's client object as a screen reader reads it through
//                              MSAA: role, name, value, description, state, and its children
//   driver hold ID             keeps that object, as a reader does between two questions
//   driver held                asks the kept object its name: the HRESULT, and the name
//   driver events              the name and description changes the program announced since
//                              the last "events" (the first starts listening): kind ID CHILD
// Waits up to 10 s for the window (and for the box); exits 1 when it is not there.

#include <windows.h>

#include <commctrl.h>
#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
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

struct TaskbarSearch {
    DWORD process = 0;
    std::vector<HWND> found;
};

// The taskbar's rule: a shown top-level window, unowned and not a tool window, or one that
// asks for an entry (WS_EX_APPWINDOW).
BOOL CALLBACK CollectTaskbarWindow(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<TaskbarSearch*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    const LONG ex = GetWindowLongA(window, GWL_EXSTYLE);
    const bool listed = (ex & WS_EX_APPWINDOW) != 0 ||
                        (GetWindow(window, GW_OWNER) == nullptr && !(ex & WS_EX_TOOLWINDOW));
    if (process == search.process && IsWindowVisible(window) && listed)
        search.found.push_back(window);
    return TRUE;
}

std::vector<HWND> TaskbarWindows() {
    TaskbarSearch search;
    GetWindowThreadProcessId(Form(), &search.process);
    EnumWindows(CollectTaskbarWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND TaskbarEntry() {
    const auto windows = TaskbarWindows();
    if (windows.size() != 1) {
        std::fprintf(stderr, "driver: %zu taskbar windows\n", windows.size());
        throw Missing{};
    }
    return windows.front();
}

// A BSTR as printed: beyond ASCII as \uXXXX. Frees it.
std::string Printed(BSTR text) {
    std::string out;
    for (UINT i = 0; text != nullptr && i < SysStringLen(text); ++i) {
        if (text[i] >= 0x20 && text[i] <= 0x7E) {
            out += static_cast<char>(text[i]);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\u%04X", static_cast<unsigned>(text[i]));
            out += hex;
        }
    }
    SysFreeString(text);
    return out;
}

std::string RoleName(const VARIANT& role) {
    if (role.vt != VT_I4)
        return "?";
    switch (role.lVal) {
    case ROLE_SYSTEM_CLIENT:
        return "client";
    case ROLE_SYSTEM_STATUSBAR:
        return "statusbar";
    case ROLE_SYSTEM_STATICTEXT:
        return "statictext";
    case ROLE_SYSTEM_TEXT:
        return "text";
    case ROLE_SYSTEM_PUSHBUTTON:
        return "pushbutton";
    default:
        return std::to_string(role.lVal);
    }
}

std::string StateNames(const VARIANT& state) {
    if (state.vt != VT_I4)
        return "?";
    const std::pair<LONG, const char*> names[] = {
        {STATE_SYSTEM_UNAVAILABLE, "unavailable"}, {STATE_SYSTEM_FOCUSED, "focused"},
        {STATE_SYSTEM_READONLY, "readonly"},       {STATE_SYSTEM_INVISIBLE, "invisible"},
        {STATE_SYSTEM_FOCUSABLE, "focusable"},
    };
    std::string out;
    for (const auto& [flag, name] : names) {
        if ((state.lVal & flag) != 0)
            out += out.empty() ? name : std::string(" ") + name;
    }
    return out;
}

// One object or child of it, a field a line, as a screen reader asks for them.
void PrintAccessible(IAccessible* object, LONG child, const char* prefix) {
    VARIANT id;
    VariantInit(&id);
    id.vt = VT_I4;
    id.lVal = child;
    BSTR text = nullptr;
    VARIANT v;
    VariantInit(&v);
    object->get_accRole(id, &v);
    std::printf("%srole=%s\n", prefix, RoleName(v).c_str());
    VariantClear(&v);
    object->get_accName(id, &text);
    std::printf("%sname=%s\n", prefix, Printed(text).c_str());
    text = nullptr;
    object->get_accValue(id, &text);
    std::printf("%svalue=%s\n", prefix, Printed(text).c_str());
    text = nullptr;
    object->get_accDescription(id, &text);
    std::printf("%sdescription=%s\n", prefix, Printed(text).c_str());
    object->get_accState(id, &v);
    std::printf("%sstate=%s\n", prefix, StateNames(v).c_str());
    VariantClear(&v);
    LONG left = 0;
    LONG top = 0;
    LONG width = 0;
    LONG height = 0;
    if (SUCCEEDED(object->accLocation(&left, &top, &width, &height, id))) {
        POINT corner{left, top};
        ScreenToClient(Form(), &corner);
        std::printf("%slocation=%ld %ld %ld %ld\n", prefix, corner.x, corner.y, width, height);
    }
}

// The control's client object from another process, as Narrator and NVDA get it, and its
// children as AccessibleChildren lists them.
int Msaa(HWND control) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT),
                                          IID_IAccessible, reinterpret_cast<void**>(&object))) ||
        object == nullptr) {
        std::fprintf(stderr, "driver: no accessible object\n");
        return 1;
    }
    PrintAccessible(object, CHILDID_SELF, "");
    LONG count = 0;
    object->get_accChildCount(&count);
    std::vector<VARIANT> children(static_cast<std::size_t>(count > 0 ? count : 1));
    LONG obtained = 0;
    if (count > 0)
        AccessibleChildren(object, 0, count, children.data(), &obtained);
    std::printf("children=%ld\n", obtained);
    for (LONG i = 0; i < obtained; ++i) {
        VARIANT& child = children[static_cast<std::size_t>(i)];
        const std::string prefix = "child" + std::to_string(i + 1) + " ";
        if (child.vt == VT_I4)
            PrintAccessible(object, child.lVal, prefix.c_str());
        VariantClear(&child);
    }
    object->Release();
    return 0;
}

IAccessible* held = nullptr;

int Hold(HWND control) {
    if (held != nullptr)
        held->Release();
    held = nullptr;
    return SUCCEEDED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT),
                                                IID_IAccessible, reinterpret_cast<void**>(&held)))
               ? 0
               : 1;
}

int Held() {
    if (held == nullptr)
        return 1;
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    const HRESULT result = held->get_accName(self, &name);
    std::printf("hresult=0x%08lX name=%s\n", static_cast<unsigned long>(result),
                Printed(name).c_str());
    return 0;
}

// The program's announcements, caught by a thread of their own that waits for them, as an
// out-of-context hook needs; the serving thread reads its input meanwhile.
std::mutex eventsLock;
std::vector<std::string> events;
bool listening = false;

void CALLBACK RecordEvent(HWINEVENTHOOK /*hook*/, DWORD event, HWND window, LONG object, LONG child,
                          DWORD /*thread*/, DWORD /*time*/) {
    if (object != OBJID_CLIENT)
        return;
    const char* kind = event == EVENT_OBJECT_NAMECHANGE ? "name" : "description";
    const std::lock_guard<std::mutex> lock(eventsLock);
    events.push_back(std::string(kind) + " " + std::to_string(GetDlgCtrlID(window)) + " " +
                     std::to_string(child));
}

struct Listener {
    DWORD process = 0;
    HANDLE ready = nullptr;
};

DWORD WINAPI Listen(void* data) {
    auto& listener = *static_cast<Listener*>(data);
    SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_DESCRIPTIONCHANGE, nullptr, RecordEvent,
                    listener.process, 0, WINEVENT_OUTOFCONTEXT);
    SetEvent(listener.ready);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
        DispatchMessageA(&message);
    return 0;
}

int Events() {
    if (!listening) {
        static Listener listener;
        GetWindowThreadProcessId(Form(), &listener.process);
        listener.ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        CloseHandle(CreateThread(nullptr, 0, Listen, &listener, 0, nullptr));
        WaitForSingleObject(listener.ready, 10000);
        listening = true;
    }
    const std::lock_guard<std::mutex> lock(eventsLock);
    for (const std::string& event : events)
        std::printf("%s\n", event.c_str());
    events.clear();
    return 0;
}

// One query: its words, the command first.
int Run(const std::vector<std::string>& words) {
    const std::string& command = words.front();
    const int argument = words.size() > 1 ? std::atoi(words[1].c_str()) : 0;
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
    } else if (command == "msaa") {
        return Msaa(Control(argument));
    } else if (command == "hold") {
        return Hold(Control(argument));
    } else if (command == "held") {
        return Held();
    } else if (command == "events") {
        return Events();
    } else if (command == "settingchange") {
        DWORD_PTR result = 0;
        SendMessageTimeoutA(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>("intl"),
                            SMTO_ABORTIFHUNG, 5000, &result);
    } else if (command == "taskbar") {
        const auto windows = TaskbarWindows();
        for (HWND window : windows) {
            char className[64] = {};
            GetClassNameA(window, className, sizeof className);
            std::printf("entry=%s class=%s\n", UnicodeText(window).c_str(), className);
        }
        HWND owner = GetWindow(Form(), GW_OWNER);
        std::printf("window=%s owner=%s\n", UnicodeText(Form()).c_str(),
                    owner == nullptr ? "(none)" : UnicodeText(owner).c_str());
    } else if (command == "syscommand" && words.size() > 2) {
        HWND target = words[1] == "form" ? Form() : TaskbarEntry();
        PostMessageA(target, WM_SYSCOMMAND, std::strtoul(words[2].c_str(), nullptr, 0), 0);
    } else if (command == "activate") {
        SetForegroundWindow(TaskbarEntry());
    } else if (command == "metrics") {
        HDC screen = GetDC(nullptr);
        const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
        HFONT font = CreateFontA(-MulDiv(8, dpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                 DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                 DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif");
        HGDIOBJ previous = SelectObject(screen, font);
        TEXTMETRICA metrics{};
        GetTextMetricsA(screen, &metrics);
        std::printf("dpi=%d text=%ld", dpi, metrics.tmHeight);
        for (std::size_t i = 1; i < words.size(); ++i) {
            SIZE size{};
            GetTextExtentPoint32A(screen, words[i].c_str(), static_cast<int>(words[i].size()),
                                  &size);
            std::printf(" %ld", size.cx);
        }
        std::printf("\n");
        SelectObject(screen, previous);
        DeleteObject(font);
        ReleaseDC(nullptr, screen);
    } else if (command == "state") {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        GetGUIThreadInfo(GetWindowThreadProcessId(Form(), nullptr), &info);
        std::printf("window=%s entry=%s active=%s\n", IsWindowVisible(Form()) ? "shown" : "hidden",
                    IsIconic(TaskbarEntry()) ? "iconic" : "normal",
                    info.hwndActive == Form() ? "window" : "other");
    } else {
        std::fprintf(stderr, "driver: unknown command '%s'\n", command.c_str());
        return 2;
    }
    return 0;
}

int RunCaught(const std::vector<std::string>& words) {
    if (words.empty()) {
        std::fprintf(stderr, "driver: no command\n");
        return 2;
    }
    try {
        return Run(words);
    } catch (const Missing&) {
        return 1;
    }
}

int Serve() {
    char line[256];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string word; in >> word;)
            words.push_back(word);
        const int status = RunCaught(words);
        std::printf("\x04%d\n", status);
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Aware of the screen's density as the program is: otherwise a Wine that scales the
    // windows of unaware programs (Wine 10) reports 96 DPI and rectangles scaled back to it.
    SetProcessDPIAware();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); // for the accessible objects it reads
    const std::vector<std::string> words(argv + 1, argv + argc);
    if (!words.empty() && words.front() == "serve")
        return Serve();
    return RunCaught(words);
}
