// The application shell as a user cannot change it. CTest starts this program with Qt's own
// options on its command line, and under a file name that begins with ".", whose title by
// the title rule is empty.

#include <QStyle>

#include "tests/qt/window_fixture.h"

using tallbrio::test::ExpectErrorBox;
using tallbrio::test::Window;

class ShellTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void qtOptionsOnTheCommandLineChangeNothing() {
        Window w;
        QCOMPARE(QCoreApplication::arguments(), QStringList{QString()});
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight); // not -reverse
        QCOMPARE(w.form->windowTitle(), QStringLiteral("Tallbrio"));   // not -qwindowtitle
        QCOMPARE(w.form->pos(), QPoint(195, 124));                     // not -geometry
        QCOMPARE(w.form->size(), QSize(465, 114));
        QCOMPARE(QApplication::style()->name(), QStringLiteral("fusion")); // not -style
        QCOMPARE(w.Status()->layoutDirection(), Qt::LeftToRight);
    }

    // Qt captions a window with an empty title by the program's name; the title is empty here,
    // and so is the name Qt would fall back on.
    void anEmptyTitleCaptionsTheErrorBox() {
        QCOMPARE(tallbrio::TApplication::Title(), QString());
        QCOMPARE(QCoreApplication::applicationName(), QString());
        Window w;
        w.Type(1, "1");
        w.Type(2, "0");
        w.Click(6);
        const auto box = ExpectErrorBox([&] { w.Click(5); });
        QVERIFY(box.shown);
        QCOMPARE(box.title, QString());
        QCOMPARE(box.text, QStringLiteral("Floating point division by zero."));
    }
};

// Qt's test runner is given only the program's name; the options are for the shell to ignore.
int main(int argc, char** argv) {
    tallbrio::PosixLocaleSource locale;
    tallbrio::TApplication application(locale, tallbrio::ReadUserRegionalFormats(locale));
    tallbrio::test::BoxWatchdog watchdog;
    ShellTest test;
    return QTest::qExec(&test, argc > 0 ? 1 : 0, argv);
}
#include "shell_test.moc"
