// The window on a real X server with a window manager, driven with the real keyboard and read
// back as the window manager and a person see it. Screenshots land in ./artifacts.

#include <QDir>
#include <QProcess>
#include <QScreen>

#include "tests/qt/resident_memory.h"
#include "tests/qt/window_fixture.h"

using tallbrio::test::BoxWatchdog;
using tallbrio::test::ExpectErrorBox;
using tallbrio::test::Window;

namespace {

QString Run(const QString& program, const QStringList& arguments, const QByteArray& input = {}) {
    QProcess process;
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(5000) || process.exitCode() != 0)
        qFatal("%s %s failed", qPrintable(program), qPrintable(arguments.join(' ')));
    return QString::fromUtf8(process.readAllStandardOutput());
}

void Keys(const QString& keys) { // key names separated by spaces, pressed in turn
    Run(QStringLiteral("xdotool"),
        QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50")} +
            keys.split(u' '));
}

// A window's frame as the window manager declares it (_NET_FRAME_EXTENTS), or an empty
// rectangle before it has. Qt's frameGeometry() of a new window can keep margins it measured
// while the frame was still being built, on a loaded machine.
QRect FrameByWindowManager(const QWidget* window) {
    const QString extents =
        Run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window->winId()),
                                      QStringLiteral("_NET_FRAME_EXTENTS")});
    const QStringList sides = extents.section(u'=', 1).split(u',');
    if (sides.size() != 4)
        return {};
    const QRect inside = window->geometry();
    return inside.adjusted(-sides[0].toInt(), -sides[2].toInt(), sides[1].toInt(),
                           sides[3].toInt());
}

void SaveScreenshot(const QWidget* window, const QString& name) {
    QDir().mkpath(QStringLiteral("artifacts"));
    const QPixmap shot = window->screen()->grabWindow(window->winId());
    QVERIFY(shot.save(QStringLiteral("artifacts/%1.png").arg(name)));
}

} // namespace

class DesktopX11Test : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb")); }

    void frameLandsWhereItWasLaidOut() {
        Window w;
        QRect frame;
        (void)QTest::qWaitFor(
            [&] {
                frame = FrameByWindowManager(w.form.get());
                return frame.topLeft() == QPoint(195, 124);
            },
            5000);
        QCOMPARE(frame.topLeft(), QPoint(195, 124));
        QVERIFY(frame.size() != w.form->size()); // a real frame around it
        QCOMPARE(w.form->size(), QSize(465, 114));
    }

    void errorBoxIsTransientForTheWindowAndCentredOverIt() {
        Window w;
        w.Type(1, "7");
        w.Type(2, "0");
        w.Click(6);
        QString transientFor;
        QRect boxFrame;
        BoxWatchdog::Instance().whileOpen = [&](QMessageBox* box) {
            // Mapped, placed and framed by the window manager; a loaded machine takes a while.
            // Framed first, then moved to its place.
            const QRect formFrame = FrameByWindowManager(w.form.get());
            (void)QTest::qWaitFor(
                [&] {
                    boxFrame = FrameByWindowManager(box);
                    const QPoint offset = boxFrame.center() - formFrame.center();
                    return !boxFrame.isEmpty() && std::abs(offset.x()) <= 2 &&
                           std::abs(offset.y()) <= 2;
                },
                5000);
            transientFor =
                Run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(box->winId()),
                                              QStringLiteral("WM_TRANSIENT_FOR")});
        };
        const auto box = ExpectErrorBox([&] { w.Click(5); });
        BoxWatchdog::Instance().whileOpen = nullptr;
        QVERIFY(box.shown);
        QCOMPARE(box.parent, w.form.get());
        const QString formId = QStringLiteral("0x%1").arg(w.form->winId(), 0, 16);
        QVERIFY2(transientFor.trimmed().endsWith(formId), qPrintable(transientFor));
        const QPoint offset = boxFrame.center() - FrameByWindowManager(w.form.get()).center();
        QVERIFY2(
            std::abs(offset.x()) <= 2 && std::abs(offset.y()) <= 2,
            qPrintable(QStringLiteral("box centre off by %1, %2").arg(offset.x()).arg(offset.y())));
    }

    void longQuotientShowsItsStart() {
        Window w;
        w.Type(1, "-1");
        w.Type(2, "3");
        w.Click(6);
        w.Click(5);
        QCOMPARE(w.Edit(3)->text(), QStringLiteral("-0,333333333333333"));
        QCOMPARE(w.Edit(3)->cursorPosition(), 0);
        QVERIFY(w.Edit(3)->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() < 10);
        SaveScreenshot(w.form.get(), QStringLiteral("long-quotient"));
    }

    void pastedTwoLinesLeaveTheFirst() {
        Window w;
        Run(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard")},
            "-42\n7\n");
        w.Edit(1)->setFocus();
        Keys(QStringLiteral("ctrl+v"));
        TALLBRIO_TRY_COMPARE(w.Edit(1)->text(), QStringLiteral("-42"));
        w.Type(2, "0");
        w.Click(1);
        w.Click(5);
        QCOMPARE(w.Edit(3)->text(), QStringLiteral("-42"));
    }

    // X's selection pasted with the middle button, at the end of what was typed: its first
    // line goes in, and Ctrl+Z takes it out again, leaving the typing.
    void middleButtonPasteUndoes() {
        Window w;
        QLineEdit* edit = w.Edit(1);
        w.Type(1, "12");
        Run(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("primary")},
            "56\n78\n");
        const QPoint end = edit->mapToGlobal(QPoint(edit->width() - 4, edit->height() / 2));
        Run(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QString::number(end.x()), QString::number(end.y()),
             QStringLiteral("click"), QStringLiteral("2")});
        TALLBRIO_TRY_COMPARE(edit->text(), QStringLiteral("1256"));
        Keys(QStringLiteral("ctrl+z"));
        TALLBRIO_TRY_COMPARE(edit->text(), QStringLiteral("12"));
    }

    void enterPressesTheFocusedButtonOnly() {
        Window w;
        w.Type(1, "7");
        w.Type(2, "2");
        w.Click(6);
        w.Edit(1)->setFocus();
        // A digit after the Return: keys arrive in order, so once it shows, the Return has
        // been handled.
        Keys(QStringLiteral("Return 8"));
        TALLBRIO_TRY_COMPARE(w.Edit(1)->text(), QStringLiteral("78"));
        QCOMPARE(w.Edit(3)->text(), QString());
        Keys(QStringLiteral("BackSpace"));
        TALLBRIO_TRY_COMPARE(w.Edit(1)->text(), QStringLiteral("7"));
        w.Button(5)->setFocus();
        Keys(QStringLiteral("Return"));
        TALLBRIO_TRY_COMPARE(w.Edit(3)->text(), QStringLiteral("3,5"));
        w.Button(4)->setFocus();
        Keys(QStringLiteral("KP_Enter"));
        TALLBRIO_TRY_COMPARE(w.Edit(1)->text(), QString());
    }
    // Someone who divides by zero all day: after the first boxes, no growth per box. The
    // desktop's icon theme draws the box's icon here, which offscreen it does not.
    void errorBoxesDoNotGrowMemory() {
        tallbrio::test::Window w;
        tallbrio::test::BoxWatchdog& watchdog = tallbrio::test::BoxWatchdog::Instance();
        w.Type(1, QStringLiteral("1"));
        w.Type(2, QStringLiteral("0"));
        w.Click(6);
        auto divideByZero = [&](int times) {
            for (int i = 0; i < times; ++i) {
                watchdog.expected = 1;
                w.Click(5);
            }
            watchdog.expected = 0;
        };
        divideByZero(50);
        // Two equal batches: a leak grows both, while a cache that the first batch still
        // fills (Debian 13's Qt, in a UTF-8 locale) grows only the first.
        constexpr int kBoxes = 400;
        long growth[2] = {};
        for (long& grown : growth) {
            const long before = tallbrio::test::ResidentKilobytes();
            const int closedBefore = watchdog.closed;
            divideByZero(kBoxes);
            const long after = tallbrio::test::ResidentKilobytes();
            QCOMPARE(watchdog.closed - closedBefore, kBoxes);
            grown = after - before;
            qInfo("resident memory over %d error boxes: %ld KiB to %ld KiB", kBoxes, before, after);
        }
        if (tallbrio::test::kMemoryIsMeaningful)
            QVERIFY2(growth[0] < 128 || growth[1] < 128, "memory grew with the error boxes");
    }
};

TALLBRIO_WINDOW_TEST_MAIN(DesktopX11Test)
#include "desktop_x11_test.moc"
