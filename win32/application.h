#pragma once

#include <windows.h>

#include <exception>
#include <string>

#include "core/regional_formats.h"

namespace tallbrio::win32 {

// The application object: its title comes from the executable's name (GetModuleFileName),
// its icon is the resource MAINICON, it reports failures that escape a handler, and it holds
// the regional formats from start-up to exit, read anew when Windows announces a settings
// change.
class TApplication {
public:
    // `formats` are those read at start-up, from `locale`.
    TApplication(HINSTANCE instance, LocaleSource& locale, TRegionalFormats formats);

    HINSTANCE Instance() const { return instance_; }
    const std::string& Title() const { return title_; }
    HICON Icon() const { return icon_; }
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
    HINSTANCE instance_;
    LocaleSource& locale_;
    TRegionalFormats formats_;
    std::string title_;
    HICON icon_;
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
