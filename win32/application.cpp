#include "win32/application.h"

#include "core/application_text.h"
#include "core/float_env.h"

namespace tallbrio::win32 {
namespace {

std::string ExecutablePath() {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2); // the name was cut: try a larger buffer
    }
}

HICON IconOfSize(HINSTANCE instance, int metricX, int metricY) {
    return static_cast<HICON>(LoadImageA(instance, "MAINICON", IMAGE_ICON,
                                         GetSystemMetrics(metricX), GetSystemMetrics(metricY),
                                         LR_DEFAULTCOLOR | LR_SHARED));
}

constexpr const char* kApplicationClass = "TApplication";

// Posted by the application window to itself when it is activated just after the main window
// is shown: the activation goes on to it once the message that activated this one is handled.
constexpr UINT kActivateMainWindow = WM_APP;

} // namespace

TApplication::TApplication(HINSTANCE instance, LocaleSource& locale, TRegionalFormats formats,
                           const DwmFunctions& dwm)
    : instance_(instance), locale_(locale), formats_(std::move(formats)),
      title_(ApplicationTitle(ExecutablePath())), icon_(IconOfSize(instance, SM_CXICON, SM_CYICON)),
      smallIcon_(IconOfSize(instance, SM_CXSMICON, SM_CYSMICON)), preview_(dwm) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &TApplication::WindowProc;
    windowClass.hInstance = instance_;
    windowClass.hIcon = icon_;
    windowClass.hIconSm = smallIcon_;
    windowClass.lpszClassName = kApplicationClass;
    RegisterClassExA(&windowClass);
    // A captioned window of one pixel in the middle of the screen, with nothing in its
    // region: the taskbar lists it, the screen shows nothing of it. Not of no size: Wine
    // would not activate it from the window manager's Alt+Tab. The system menu and the
    // minimise box give the entry its Restore, Minimise and Close.
    CreateWindowExA(0, kApplicationClass, title_.c_str(),
                    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS,
                    GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1, 1,
                    nullptr, nullptr, instance_, this);
    SetWindowRgn(handle_, CreateRectRgn(0, 0, 0, 0), FALSE); // the window owns the region
    // The taskbar and Alt+Tab take the icons of the window they list.
    SendMessageA(handle_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
    SendMessageA(handle_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));
    // Its thumbnail, Peek and Alt+Tab picture would be of this window, which shows nothing.
    preview_.Attach(handle_);
}

TApplication::~TApplication() {
    if (handle_ != nullptr)
        DestroyWindow(handle_);
}

void TApplication::AddForm(HWND form) {
    if (mainWindow_ == nullptr) {
        mainWindow_ = form;
        preview_.SetSource(form);
    }
}

void TApplication::ShowMainWindow(int showCommand) {
    switch (showCommand) {
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
        ShowWindow(handle_, SW_SHOWMINNOACTIVE);
        return;
    default:
        ShowWindow(handle_, SW_SHOWNA);
        mainWindowJustShown_ = true;
        ShowWindow(mainWindow_, showCommand);
        UpdateWindow(mainWindow_);
    }
}

void TApplication::Minimize() {
    if (IsIconic(handle_))
        return;
    preview_.Hiding();
    ShowWindow(mainWindow_, SW_HIDE);
    ShowWindow(handle_, SW_MINIMIZE);
}

void TApplication::Restore() {
    if (IsIconic(handle_))
        ShowWindow(handle_, SW_RESTORE);
    if (!IsWindowVisible(mainWindow_))
        mainWindowJustShown_ = true;
    ShowWindow(mainWindow_, SW_SHOW); // as it was: its place, its size, maximised or not
    SetForegroundWindow(mainWindow_);
}

LRESULT CALLBACK TApplication::WindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_NCCREATE) {
        auto* self =
            static_cast<TApplication*>(reinterpret_cast<CREATESTRUCTA*>(l)->lpCreateParams);
        self->handle_ = window;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<TApplication*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self == nullptr)
        return DefWindowProcA(window, message, w, l);
    if (message == WM_NCDESTROY) {
        self->handle_ = nullptr;
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        return DefWindowProcA(window, message, w, l);
    }
    return self->HandleMessage(message, w, l);
}

LRESULT TApplication::HandleMessage(UINT message, WPARAM w, LPARAM l) {
    if (LRESULT result = 0; preview_.HandleMessage(message, w, l, result))
        return result;
    switch (message) {
    case WM_SYSCOMMAND: // from the taskbar entry's menu and button
        switch (w & 0xFFF0) {
        case SC_MINIMIZE:
            Minimize();
            return 0;
        case SC_RESTORE:
            Restore();
            return 0;
        case SC_CLOSE: // closing the entry closes the main window, which ends the program
            if (mainWindow_ != nullptr)
                PostMessageA(mainWindow_, WM_CLOSE, 0, 0);
            return 0;
        default:
            break;
        }
        break;
    case WM_ACTIVATE:
        // Switched to (Alt+Tab, the taskbar, the window manager): a minimised program is
        // restored, and the main window is the one to work in. Just after it is shown (at
        // start-up, by a restore), handed on afterwards, not from here: Wine answers the window
        // manager's focus request for this window with the X window of the focus of the moment, and
        // the main window is not on the screen yet then (it is mapped a moment after this one), so
        // X would refuse the focus and the keys go to another program. Given to this window, which
        // is on the screen, X sends the keys to Wine, which hands them to the main window's focused
        // control. Otherwise at once, so that X gives the focus to the main window itself.
        // On Windows a posted message is read before any key, and a thread just activated
        // may activate its own window (no foreground lock applies).
        if (LOWORD(w) == WA_INACTIVE || mainWindow_ == nullptr)
            return 0;
        if (IsIconic(handle_))
            PostMessageA(handle_, WM_SYSCOMMAND, SC_RESTORE, 0);
        else if (mainWindowJustShown_)
            PostMessageA(handle_, kActivateMainWindow, 0, 0);
        else if (IsWindowVisible(mainWindow_))
            SetActiveWindow(mainWindow_);
        return 0;
    case kActivateMainWindow:
        if (GetActiveWindow() == handle_ && !IsIconic(handle_) && IsWindowVisible(mainWindow_)) {
            mainWindowJustShown_ = false;
            SetActiveWindow(mainWindow_);
        }
        return 0;
    default:
        break;
    }
    return DefWindowProcA(handle_, message, w, l);
}

void TApplication::ReportFailure(HWND owner, const std::string& message) const {
    SetStartupFloatingPointMode();
    ReleaseCapture();
    // Modal to the application: its window stays disabled until OK. MB_OK and MB_APPLMODAL
    // are both 0, named for the reader.
    MessageBoxA(owner, ErrorBoxText(message).c_str(), Title().c_str(),
                MB_OK | MB_ICONSTOP | MB_APPLMODAL); // NOLINT(misc-redundant-expression)
}

void TApplication::SettingsChanged() {
    formats_ = ReadUserRegionalFormats(locale_);
}

} // namespace tallbrio::win32
