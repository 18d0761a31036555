#pragma once

#include <windows.h>

#include <exception>
#include <string>

#include "core/regional_formats.h"
#include "win32/taskbar_preview.h"

namespace tallbrio::win32 {

// The application object: its title comes from the executable's name (GetModuleFileName),
// its icon is the resource MAINICON, it reports failures that escape a handler, and it holds
// the regional formats from start-up to exit, read anew when Windows announces a settings
// change. It has a window of its own, class TApplication, captioned with the title: that
// window holds the program's taskbar entry, and the main window, which it owns, keeps its
// own caption. Minimising hides the main window behind the entry; restoring the entry or
// switching to it (Alt+Tab, also while it is minimised) brings the main window back, with
// the keyboard focus where it was.
class TApplication {
public:
    // `formats` are those read at start-up, from `locale`; `dwm` draws the taskbar's preview.
    TApplication(HINSTANCE instance, LocaleSource& locale, TRegionalFormats formats,
                 const DwmFunctions& dwm = SystemDwm());
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    HINSTANCE Instance() const { return instance_; }
    const std::string& Title() const { return title_; }
    // MAINICON at the sizes the system asks for: Alt+Tab's and the title bar's.
    HICON Icon() const { return icon_; }
    HICON SmallIcon() const { return smallIcon_; }
    // The application window, owner of every form.
    HWND Handle() const { return handle_; }

    // The first form created becomes the main window. Shows it as `showCommand` asks, where
    // minimised means the taskbar entry alone.
    void AddForm(HWND form);
    void ShowMainWindow(int showCommand);
    // The main window hidden and the taskbar entry minimised; and back.
    void Minimize();
    void Restore();
    // The main window's picture has changed: the taskbar's preview of it is out of date.
    void MainWindowChanged() { preview_.Changed(); }
    // What the window reads its formats from, for as long as the program runs.
    const TRegionalFormats& Formats() const { return formats_; }

    // The floating-point unit back in its start-up mode, the mouse capture released, and a
    // modal error box over `owner` with the message.
    void ReportFailure(HWND owner, const std::string& message) const;
    // WM_WININICHANGE / WM_SETTINGCHANGE: the thread locale to the user's default, the
    // formats read anew.
    void SettingsChanged();

    // The message loop, until the main window is destroyed; `preTranslate` sees each message
    // first and returns true for one it has handled.
    template <class PreTranslate> int Run(PreTranslate&& preTranslate) {
        MSG message;
        while (GetMessageA(&message, nullptr, 0, 0) > 0) {
            if (preTranslate(message))
                continue;
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        return 0;
    }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM w, LPARAM l);
    LRESULT HandleMessage(UINT message, WPARAM w, LPARAM l);

    HINSTANCE instance_;
    LocaleSource& locale_;
    TRegionalFormats formats_;
    std::string title_;
    HICON icon_;
    HICON smallIcon_;
    HWND handle_ = nullptr;
    HWND mainWindow_ = nullptr;
    TaskbarPreview preview_; // of the main window, for the entry
    // Shown (at start-up, by Restore), and not yet activated through this window since.
    bool mainWindowJustShown_ = false;
};

// Every handler runs inside this: a failure ends in the error box, never in the loop.
template <class Handler>
void Guarded(const TApplication& application, HWND owner, Handler&& handler) noexcept {
    try {
        handler();
    } catch (const std::exception& failure) {
        application.ReportFailure(owner, failure.what());
    } catch (...) {
        application.ReportFailure(owner, {});
    }
}

} // namespace tallbrio::win32
