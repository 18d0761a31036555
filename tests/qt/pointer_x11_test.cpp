// The status line under a real X server, with the real pointer moved by xdotool.

#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>

#include "core/clock.h"
#include "tests/qt/window_fixture.h"

using tallbrio::StatusLine;
using tallbrio::test::Window;

namespace {

void Xdotool(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(5000) || process.exitCode() != 0)
        qFatal("xdotool %s failed", qPrintable(arguments.join(' ')));
}

void MovePointerOver(const QWidget* widget, QPoint at = {}) {
    const QPoint global = widget->mapToGlobal(at.isNull() ? widget->rect().center() : at);
    Xdotool(
        {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())});
}

QString Panel(const Window& w, int index) {
    return w.Status()->PanelText(index);
}

} // namespace

class PointerX11Test : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb")); }

    void descriptionFollowsThePointer() {
        Window w;
        MovePointerOver(w.Button(5));
        TALLBRIO_TRY_COMPARE(Panel(w, StatusLine::kDescriptionPanel), QStringLiteral("Beregne"));
        // Over a label nothing is written: the next move, which writes, is the only write.
        QSignalSpy writes(w.Status(), &StatusLine::panelTextChanged);
        MovePointerOver(w.Label(2));
        MovePointerOver(w.Button(1));
        TALLBRIO_TRY_COMPARE(Panel(w, StatusLine::kDescriptionPanel), QStringLiteral("Addere"));
        QCOMPARE(writes.size(), 1);
        MovePointerOver(w.Surface(), QPoint(400, 80));
        TALLBRIO_TRY_COMPARE(Panel(w, StatusLine::kDescriptionPanel), QString());
        MovePointerOver(w.Edit(1));
        TALLBRIO_TRY_COMPARE(Panel(w, StatusLine::kDescriptionPanel), QStringLiteral("Tall 1"));
        writes.clear();
        MovePointerOver(w.Status(), QPoint(150, 9));
        MovePointerOver(w.Edit(2));
        TALLBRIO_TRY_COMPARE(Panel(w, StatusLine::kDescriptionPanel), QStringLiteral("Tall 2"));
        QCOMPARE(writes.size(), 1); // the status bar wrote nothing of its own
    }

    void noDescriptionWhileTheStatusBarIsDragged() {
        Window w;
        MovePointerOver(w.Button(1));
        TALLBRIO_TRY_COMPARE(Panel(w, StatusLine::kDescriptionPanel), QStringLiteral("Addere"));
        MovePointerOver(w.Status(), QPoint(50, 9));
        TALLBRIO_TRY_VERIFY_WITH_TIMEOUT(w.Status()->underMouse(), 5000);

        // The drag runs its own loop from the press until the release, so the moves during it
        // are made from a timer inside that loop.
        QString duringDrag;
        bool released = false;
        QTimer::singleShot(300, [&] {
            MovePointerOver(w.Button(5));
            QTest::qWait(300);
            duringDrag = Panel(w, StatusLine::kDescriptionPanel);
            Xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
            released = true;
        });
        Xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
        TALLBRIO_TRY_VERIFY_WITH_TIMEOUT(released, 5000);
        QCOMPARE(duringDrag, QStringLiteral("Addere"));
        QCOMPARE(w.Edit(1)->text(), QString());

        MovePointerOver(w.Button(5), QPoint(5, 5));
        TALLBRIO_TRY_COMPARE(Panel(w, StatusLine::kDescriptionPanel), QStringLiteral("Beregne"));
    }

    // Pressed again at once after a drag, while Qt may still be ending it: no second drag
    // over the first, and not a word from Qt about one.
    void aPressRightAfterADragStartsNoSecond() {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        Window w;
        MovePointerOver(w.Status(), QPoint(50, 9));
        TALLBRIO_TRY_VERIFY_WITH_TIMEOUT(w.Status()->underMouse(), 5000);
        Xdotool({QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mouseup"),
                 QStringLiteral("1"), QStringLiteral("mousedown"), QStringLiteral("1"),
                 QStringLiteral("mouseup"), QStringLiteral("1"), QStringLiteral("mousedown"),
                 QStringLiteral("1"), QStringLiteral("mouseup"), QStringLiteral("1")});
        // A drag whose release came before its own loop began waits for another: Esc ends
        // it, and does nothing in the window otherwise. The description follows the pointer
        // again only once no drag runs.
        Xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        MovePointerOver(w.Button(5));
        TALLBRIO_TRY_COMPARE(Panel(w, StatusLine::kDescriptionPanel), QStringLiteral("Beregne"));
        QCOMPARE(w.Edit(1)->text(), QString());
    }

    void clockShowsTheLocalTimeInTheLocalesFormat() {
        const tallbrio::LocalClock clock;
        Window w(nullptr, &clock);
        QCOMPARE(Panel(w, StatusLine::kClockCaptionPanel), QString());
        TALLBRIO_TRY_COMPARE_WITH_TIMEOUT(Panel(w, StatusLine::kClockCaptionPanel),
                                          QStringLiteral("Klokka er nå"), 3000);
        // nb_NO writes hours, minutes and seconds with two digits and "." between them.
        const QRegularExpression format(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d\\d$"));
        QVERIFY2(format.match(Panel(w, StatusLine::kTimePanel)).hasMatch(),
                 qPrintable(Panel(w, StatusLine::kTimePanel)));
    }
};

TALLBRIO_WINDOW_TEST_MAIN(PointerX11Test)
#include "pointer_x11_test.moc"
