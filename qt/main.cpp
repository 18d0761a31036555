#include <QtGlobal>

#include "core/clock.h"
#include "core/float_env.h"
#include "core/locale_source_posix.h"
#include "core/regional_formats.h"
#include "qt/application.h"
#include "qt/desktop_formats.h"
#include "qt/form1.h"
#include "qt/startup_messages.h"

int main() {
    tallbrio::SetStartupFloatingPointMode();
    tallbrio::PosixLocaleSource locale;
    tallbrio::DesktopFormatsWatch desktop; // GNOME's and KDE's formats, before the environment
    locale.SetDesktopFormats(desktop.Read());

    // Painting through X shared memory costs a round trip to the server before each paint,
    // two more wake-ups a second while the clock ticks; without it the pixels are the same.
    // A user's own setting wins.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");

    tallbrio::GuardStartUpMessages();
    tallbrio::TApplication application(locale, tallbrio::ReadUserRegionalFormats(locale));
    desktop.Start();
    QObject::connect(&desktop, &tallbrio::DesktopFormatsWatch::changed, &application, [&] {
        locale.SetDesktopFormats(desktop.Current());
        application.FollowRegionalSettings();
    });
    const tallbrio::LocalClock clock;
    tallbrio::TForm1 form(application.Formats(), clock);
    form.show();
    tallbrio::EndStartUpMessages();

    tallbrio::TApplication::exec();
    return 0;
}
