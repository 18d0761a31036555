/*
 * Sets up process-wide state first, then builds the application, clock and form on the stack and
 * pumps messages until Run returns the exit code.
 */
#include <windows.h>

#include <commctrl.h>

#include "core/clock.h"
#include "core/float_env.h"
#include "core/locale_source_win32.h"
#include "core/regional_formats.h"
#include "win32/application.h"
#include "win32/dpi.h"
#include "win32/form1.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int showCommand) {
    tallbrio::SetStartupFloatingPointMode();
    tallbrio::Win32LocaleSource locale;

    tallbrio::win32::DeclareDpiAwareness(); // the window follows each monitor's density
    const INITCOMMONCONTROLSEX commonControls{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
    // Registers the status bar's window class, which must exist before the form creates that
    // control.
    InitCommonControlsEx(&commonControls);

    tallbrio::win32::TApplication application(instance, locale,
                                              tallbrio::ReadUserRegionalFormats(locale));
    const tallbrio::LocalClock clock;
    // Declared last so it is destroyed first: it keeps references to application and clock.
    tallbrio::win32::TForm1 form(application, clock);
    form.Show(showCommand); // maximised or minimised when started so, from a shortcut
    return application.Run([&form](const MSG& message) { return form.PreTranslate(message); });
}
