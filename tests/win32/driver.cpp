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
//   driver metricsat DPI TEXT... the same at another density
//   driver dpichanged DPI [DX DY]  sends WM_DPICHANGED for DPI, suggesting the frame around
//                              the layout's client area at that density, at the window's
//                              top-left moved by DX, DY (as onto another monitor); prints it
//   driver scaledsize DPI      asks WM_GETDPISCALEDSIZE: answered or not, the size, and the
//                              client area inside it at that density
//   driver parts               the status bar's part edges (SB_GETPARTS)
//   driver statusmetrics DPI TEXT...  each text's width in the system's status-bar font at DPI
//                              (a text "partN" is what part N shows)
//   driver advance ID N        where a field's Nth character starts, from its first
//   driver fits ID DPI ROLE    a control's width and height, then its text's width and line
//                              height in the program's font of ROLE (window, symbol) at DPI
//   driver selection ID        a field's selection, start and end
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
#include "win32/fonts.h"
#include "win32/system_library.h"

namespace {

using tallbrio::win32::LoadSystemLibrary;
using tallbrio::win32::Lookup;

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

// Memory in the program's process for a message that points at some: the status bar and the
// window read and write there, and this process copies in and out.
class RemoteMemory {
public:
    RemoteMemory(HWND window, std::size_t size) : size_(size) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        handle_ =
            OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, process);
        address_ = VirtualAllocEx(handle_, nullptr, size, MEM_COMMIT, PAGE_READWRITE);
        if (address_ == nullptr) {
            std::fprintf(stderr, "driver: no memory in the program's process\n");
            CloseHandle(handle_);
            throw Missing{};
        }
    }
    ~RemoteMemory() {
        VirtualFreeEx(handle_, address_, 0, MEM_RELEASE);
        CloseHandle(handle_);
    }
    RemoteMemory(const RemoteMemory&) = delete;
    RemoteMemory& operator=(const RemoteMemory&) = delete;

    LPARAM Address() const { return reinterpret_cast<LPARAM>(address_); }
    void Write(const void* data) const {
        SIZE_T written = 0;
        WriteProcessMemory(handle_, address_, data, size_, &written);
    }
    void Read(void* data) const {
        SIZE_T read = 0;
        ReadProcessMemory(handle_, address_, data, size_, &read);
    }

private:
    std::size_t size_;
    HANDLE handle_ = nullptr;
    void* address_ = nullptr;
};

// The status bar's part edges, left to right; the last is where the last part ends.
std::vector<int> StatusParts() {
    HWND status = Control(tallbrio::win32::kStatusBar1);
    constexpr int kMost = 16;
    const RemoteMemory remote(status, kMost * sizeof(int));
    const auto count = static_cast<int>(SendMessageA(status, SB_GETPARTS, kMost, remote.Address()));
    std::vector<int> edges(kMost);
    remote.Read(edges.data());
    edges.resize(static_cast<std::size_t>(count > 0 && count <= kMost ? count : 0));
    return edges;
}

// The layout's window font ("MS Sans Serif", 8 points) at `dpi`.
HFONT WindowFontAt(int dpi) {
    return CreateFontA(-MulDiv(8, dpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif");
}

// The window font's text height at `dpi`, and each of `texts`' widths in it.
std::vector<long> MeasureAt(int dpi, const std::vector<std::string>& texts) {
    HDC screen = GetDC(nullptr);
    HFONT font = WindowFontAt(dpi);
    HGDIOBJ previous = SelectObject(screen, font);
    TEXTMETRICA metrics{};
    GetTextMetricsA(screen, &metrics);
    std::vector<long> out{metrics.tmHeight};
    for (const std::string& text : texts) {
        SIZE size{};
        GetTextExtentPoint32A(screen, text.c_str(), static_cast<int>(text.size()), &size);
        out.push_back(size.cx);
    }
    SelectObject(screen, previous);
    DeleteObject(font);
    ReleaseDC(nullptr, screen);
    return out;
}

// WM_DPICHANGED as Windows sends it when the window moves to a monitor of `dpi`, with the
// frame around the layout's client area there (as the program answers WM_GETDPISCALEDSIZE)
// at the window's top-left moved by `dx`, `dy`. The window's frame here stays the system's.
RECT SendDpiChanged(int dpi, long dx, long dy) {
    HWND form = Form();
    const long text = MeasureAt(dpi, {}).front();
    RECT outer{};
    RECT client{};
    GetWindowRect(form, &outer);
    GetClientRect(form, &client);
    const long frameWidth = outer.right - outer.left - client.right;
    const long frameHeight = outer.bottom - outer.top - client.bottom;
    const long left = outer.left + dx;
    const long top = outer.top + dy;
    const RECT suggested{left, top, left + frameWidth + MulDiv(465, static_cast<int>(text), 13),
                         top + frameHeight + MulDiv(114, static_cast<int>(text), 13)};
    const RemoteMemory remote(form, sizeof suggested);
    remote.Write(&suggested);
    const auto dpiWord = static_cast<WORD>(dpi);
    SendMessageA(form, WM_DPICHANGED, MAKEWPARAM(dpiWord, dpiWord), remote.Address());
    return suggested;
}

// The system's status-bar font at `dpi`, as Windows 10 1607 and later say it.
HFONT StatusFontAt(int dpi) {
    using InfoForDpi = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
    const auto infoForDpi =
        Lookup<InfoForDpi>(GetModuleHandleA("user32.dll"), "SystemParametersInfoForDpi");
    NONCLIENTMETRICSW metrics{}; // the call has no ANSI form
    metrics.cbSize = sizeof metrics;
    if (infoForDpi == nullptr || infoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0,
                                            static_cast<UINT>(dpi)) == FALSE) {
        std::fprintf(stderr, "driver: no status-bar font at %d DPI\n", dpi);
        throw Missing{};
    }
    return CreateFontIndirectW(&metrics.lfStatusFont);
}

// The text `window` shows, measured in `font`: its width and the line height.
SIZE TextExtent(HWND window, HFONT font) {
    HDC screen = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(screen, font);
    std::vector<wchar_t> buffer(65536);
    auto length = static_cast<int>(
        SendMessageW(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data())));
    SIZE size{};
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    // A symbol font's text is its bytes, as the program wrote them.
    if (GetTextCharset(screen) == SYMBOL_CHARSET) {
        const std::string bytes = Text(window);
        GetTextExtentPoint32A(screen, bytes.c_str(), static_cast<int>(bytes.size()), &size);
    } else {
        if (length == 0) { // an empty caption is one space wide
            buffer[0] = L' ';
            length = 1;
        }
        GetTextExtentPoint32W(screen, buffer.data(), length, &size);
    }
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    return {size.cx, metrics.tmHeight};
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
    } else if (command == "metrics" || (command == "metricsat" && words.size() > 1)) {
        const bool at = command == "metricsat";
        int dpi = argument;
        if (!at) {
            HDC screen = GetDC(nullptr);
            dpi = GetDeviceCaps(screen, LOGPIXELSY);
            ReleaseDC(nullptr, screen);
        }
        const std::vector<std::string> texts(words.begin() + (at ? 2 : 1), words.end());
        const std::vector<long> measured = MeasureAt(dpi, texts);
        std::printf("dpi=%d text=%ld", dpi, measured.front());
        for (std::size_t i = 1; i < measured.size(); ++i)
            std::printf(" %ld", measured[i]);
        std::printf("\n");
    } else if (command == "dpichanged" && words.size() > 1) {
        const long dx = words.size() > 3 ? std::atol(words[2].c_str()) : 0;
        const long dy = words.size() > 3 ? std::atol(words[3].c_str()) : 0;
        const RECT r = SendDpiChanged(argument, dx, dy);
        std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
    } else if (command == "scaledsize" && words.size() > 1) {
        HWND form = Form();
        RECT outer{};
        GetWindowRect(form, &outer);
        SIZE size{outer.right - outer.left, outer.bottom - outer.top};
        const RemoteMemory remote(form, sizeof size);
        remote.Write(&size);
        const LRESULT answered = SendMessageA(form, 0x02E4, argument, remote.Address());
        remote.Read(&size);
        // The client area inside that, with the frame at that density as Windows draws it.
        using AdjustForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
        const auto adjust =
            Lookup<AdjustForDpi>(GetModuleHandleA("user32.dll"), "AdjustWindowRectExForDpi");
        RECT frame{};
        const auto style = static_cast<DWORD>(GetWindowLongA(form, GWL_STYLE));
        if (adjust == nullptr || adjust(&frame, style, FALSE, 0, argument) == FALSE)
            AdjustWindowRectEx(&frame, style, FALSE, 0);
        std::printf("%d %ld %ld client %ld %ld\n", answered != 0 ? 1 : 0, size.cx, size.cy,
                    size.cx - (frame.right - frame.left), size.cy - (frame.bottom - frame.top));
    } else if (command == "statusmetrics" && words.size() > 1) {
        HFONT font = StatusFontAt(argument);
        HDC screen = GetDC(nullptr);
        HGDIOBJ previous = SelectObject(screen, font);
        for (std::size_t i = 2; i < words.size(); ++i) {
            const std::string text = words[i].rfind("part", 0) == 0
                                         ? StatusText(std::atoi(words[i].c_str() + 4))
                                         : words[i];
            SIZE size{};
            GetTextExtentPoint32A(screen, text.c_str(), static_cast<int>(text.size()), &size);
            std::printf(i == 2 ? "%ld" : " %ld", size.cx);
        }
        std::printf("\n");
        SelectObject(screen, previous);
        DeleteObject(font);
        ReleaseDC(nullptr, screen);
    } else if (command == "parts") {
        const std::vector<int> edges = StatusParts();
        for (std::size_t i = 0; i < edges.size(); ++i)
            std::printf(i == 0 ? "%d" : " %d", edges[i]);
        std::printf("\n");
    } else if (command == "advance" && words.size() > 2) {
        // The field's own font at work: where its Nth character starts, from its first.
        HWND field = Control(argument);
        const auto first = static_cast<DWORD>(SendMessageA(field, EM_POSFROMCHAR, 0, 0));
        const auto nth = static_cast<DWORD>(
            SendMessageA(field, EM_POSFROMCHAR, std::strtoul(words[2].c_str(), nullptr, 10), 0));
        std::printf("%d\n", static_cast<short>(LOWORD(nth)) - static_cast<short>(LOWORD(first)));
    } else if (command == "fits" && words.size() > 3) {
        HWND control = Control(argument);
        RECT r{};
        GetWindowRect(control, &r);
        // The program's own choice of face: where "Symbol" has no radical it picks a stand-in.
        const tallbrio::win32::TFormFonts fonts(std::atoi(words[2].c_str()));
        const SIZE text =
            TextExtent(control, words[3] == "symbol" ? fonts.Label3Symbol() : fonts.Window());
        std::printf("%ld %ld %ld %ld\n", r.right - r.left, r.bottom - r.top, text.cx, text.cy);
    } else if (command == "selection") {
        // Both ends in the answer itself: no pointer into this process.
        const auto selection = static_cast<DWORD>(SendMessageA(Control(argument), EM_GETSEL, 0, 0));
        std::printf("%u %u\n", LOWORD(selection), HIWORD(selection));
    } else if (command == "awareness") {
        // The density of the monitor the window is on, which Windows gives a per-monitor aware
        // window (GetDpiForWindow from another process says 96 under Wine 8, whatever the
        // window's), and the window's awareness.
        using GetContext = DPI_AWARENESS_CONTEXT(WINAPI*)(HWND);
        using GetAwareness = int(WINAPI*)(DPI_AWARENESS_CONTEXT);
        using GetMonitorDpi = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
        HMODULE user32 = GetModuleHandleA("user32.dll");
        const auto getContext = Lookup<GetContext>(user32, "GetWindowDpiAwarenessContext");
        const auto getAwareness =
            Lookup<GetAwareness>(user32, "GetAwarenessFromDpiAwarenessContext");
        const auto getMonitorDpi =
            Lookup<GetMonitorDpi>(LoadSystemLibrary("shcore.dll"), "GetDpiForMonitor");
        UINT x = 0;
        UINT y = 0;
        if (getContext == nullptr || getAwareness == nullptr || getMonitorDpi == nullptr ||
            FAILED(getMonitorDpi(MonitorFromWindow(Form(), MONITOR_DEFAULTTONEAREST), 0, &x, &y)))
            throw Missing{};
        std::printf("dpi=%u awareness=%d\n", y, getAwareness(getContext(Form())));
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
    // Aware of each monitor's density as the program is, so that rectangles are in the
    // window's own pixels: an unaware process is told 96 DPI and rectangles scaled to it, and
    // a system-aware one rectangles scaled from the monitor's density to the system's (both
    // under Wine 10 too).
    using SetContext = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
    const auto setContext =
        Lookup<SetContext>(GetModuleHandleA("user32.dll"), "SetProcessDpiAwarenessContext");
    if (setContext == nullptr || setContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) == FALSE)
        SetProcessDPIAware();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); // for the accessible objects it reads
    const std::vector<std::string> words(argv + 1, argv + argc);
    if (!words.empty() && words.front() == "serve")
        return Serve();
    return RunCaught(words);
}
