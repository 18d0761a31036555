// How the real window answers when a field holds megabytes: the time of one key and of the
// first "Beregn", on Qt's offscreen platform. Figures, not verdicts.

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdio>

#include "core/clock.h"
#include "core/locale_source_posix.h"
#include "core/regional_formats.h"
#include "qt/application.h"
#include "qt/form1.h"

namespace {

double MillisecondsPerKey(QLineEdit* edit, int keys) {
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < keys; ++i) {
        QTest::keyClick(edit, Qt::Key_5);
        // repaint() paints at once instead of queueing an update, so the cost of drawing the long
        // text falls inside the measured time.
        edit->repaint();
    }
    return static_cast<double>(timer.nsecsElapsed()) / 1e6 / keys;
}

} // namespace

int main() {
    // Must come before the application object is built, because Qt picks its platform plugin
    // during that construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    tallbrio::PosixLocaleSource locale;
    tallbrio::TApplication application(locale, tallbrio::ReadUserRegionalFormats(locale));
    const tallbrio::LocalClock clock;
    for (int megabytes : {1, 10}) {
        tallbrio::TForm1 form(application.Formats(), clock);
        form.show();
        (void)QTest::qWaitForWindowExposed(&form);
        auto* edit = form.findChild<QLineEdit*>(QStringLiteral("Edit1"));
        // The shift gives 1,048,576 characters for 1 and 10,485,760 for 10.
        edit->setText(QString(megabytes << 20, QLatin1Char('9')));
        edit->setFocus();
        // Handles the events left by showing and filling the form, so they aren't charged to the
        // first key.
        QCoreApplication::processEvents();
        const double perKey = MillisecondsPerKey(edit, 5);
        // Chooses "+" before the timer starts, so only the Button5 click is measured.
        form.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        QElapsedTimer timer;
        timer.start();
        form.findChild<QPushButton*>(QStringLiteral("Button5"))->click();
        const double compute = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        std::printf("%2d MB in a field: %7.1f ms per key, %7.1f ms for Beregn\n", megabytes, perKey,
                    compute);
    }
    return 0;
}
