/*
 * Reads the regional formats, checks for a display, then builds the application and its form and
 * runs the event loop until it ends.
 */
#include "core/c_locale_source.h"
#include "core/clock.h"
#include "core/float_env.h"
#include "core/regional_formats.h"
#include "ui/application.h"
#include "ui/form1.h"

int main(int argc, char** argv) {
    tallbrio::SetStartupFloatingPointMode();
    // Declared before the application, which keeps a reference to it.
    tallbrio::CLocaleSource locale;
    tallbrio::ReplaceRegionalFormats(tallbrio::ReadRegionalFormats(locale));

    if (!tallbrio::DisplayNamed()) {
        tallbrio::ReportNoDisplay();
        return 1;
    }
    tallbrio::GuardStartUpMessages();
    tallbrio::TApplication application(argc, argv, locale);
    tallbrio::EndStartUpMessages();

    const tallbrio::LocalClock clock;
    tallbrio::TForm1 form(clock);
    form.show();
    tallbrio::TApplication::exec();
    return 0;
}
