// The status line: pointer descriptions through real pointer movements, and the clock.

#include <QSignalSpy>

#include "tests/qt/window_fixture.h"

using tallbrio::StatusLine;
using tallbrio::test::Window;

namespace {

QString Description(const Window& w) {
    return w.Status()->PanelText(StatusLine::kDescriptionPanel);
}

void MoveOver(QWidget* widget, QPoint at = {}) {
    QTest::mouseMove(widget, at.isNull() ? widget->rect().center() : at);
}

// The window's own Timer1, stopped so that only the test's ticks count: a tick goes through
// its timeout signal as a real one does, and reads the window's clock, the test's fake.
QTimer* StoppedTimer1(const Window& w) {
    auto* timer = w.Find<QTimer>("Timer1");
    timer->stop();
    return timer;
}
void Tick(QTimer* timer) {
    QMetaObject::invokeMethod(timer, "timeout");
}

} // namespace

class StatusLineTest : public QObject {
    Q_OBJECT

    // What the windows here read, but the one that follows the settings.
    const tallbrio::TRegionalFormats defaults_{};

private Q_SLOTS:
    void eachControlDescribesItself_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        const auto row = [](const char* name, const char* control, const char* text) {
            QTest::newRow(name) << QString::fromLatin1(control) << QString::fromUtf8(text);
        };
        row("plus", "Button1", "Addere");
        row("minus", "Button2", "Substrahere");
        row("times", "Button3", "Multiplisere");
        row("divide", "Button6", "Dividere");
        row("compute", "Button5", "Beregne");
        row("clear", "Button4", "Slette tall");
        row("root", "Button7", "Kvadratrot");
        row("first number", "Edit1", "Tall 1");
        row("second number", "Edit2", "Tall 2");
        row("answer", "Edit3", "Svar");
    }
    void eachControlDescribesItself() {
        QFETCH(QString, control);
        QFETCH(QString, text);
        Window w(&defaults_);
        MoveOver(w.Find(control.toLatin1().constData()));
        QCOMPARE(Description(w), text);
        MoveOver(w.Surface(), QPoint(60, 80)); // bare surface below Edit1
        QCOMPARE(Description(w), QString());
    }

    void labelsAndTheStatusBarLeaveTheDescription() {
        Window w(&defaults_);
        MoveOver(w.Button(5));
        QCOMPARE(Description(w), QStringLiteral("Beregne"));
        MoveOver(w.Label(2));
        QCOMPARE(Description(w), QStringLiteral("Beregne"));
        MoveOver(w.Label(1)); // empty, one space wide
        QCOMPARE(Description(w), QStringLiteral("Beregne"));
        MoveOver(w.Status(), QPoint(50, 9));
        MoveOver(w.Status(), QPoint(250, 9));
        QCOMPARE(Description(w), QStringLiteral("Beregne"));
        MoveOver(w.Surface(), QPoint(400, 80));
        QCOMPARE(Description(w), QString());
    }

    void squareRootModeRenamesTheFields() {
        Window w(&defaults_);
        w.Click(7);
        MoveOver(w.Edit(1));
        QCOMPARE(Description(w), QStringLiteral("Tall"));
        MoveOver(w.Edit(2));
        QCOMPARE(Description(w), QStringLiteral("Svar"));
        MoveOver(w.Label(3)); // the root sign is a label
        QCOMPARE(Description(w), QStringLiteral("Svar"));
        // Over the hidden result field the pointer is on the bare surface.
        MoveOver(w.Surface(), QPoint(380, 26));
        QCOMPARE(Description(w), QString());
        MoveOver(w.Button(4));
        w.Click(4);
        QCOMPARE(Description(w), QStringLiteral("Slette tall")); // "C" does not clear it
        MoveOver(w.Edit(1));
        QCOMPARE(Description(w), QStringLiteral("Tall 1"));
        MoveOver(w.Edit(2));
        QCOMPARE(Description(w), QStringLiteral("Tall 2"));
    }

    void rootModeTextsAreWrittenAfterTheNormalOnes() {
        Window w(&defaults_);
        w.Click(7);
        QSignalSpy spy(w.Status(), &StatusLine::panelTextChanged);
        MoveOver(w.Edit(2));
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.at(0).at(1).toString(), QStringLiteral("Tall 2"));
        QCOMPARE(spy.at(1).at(1).toString(), QStringLiteral("Svar"));
    }

    void clockTicksEverySecondAfterAnEmptyFirstSecond() {
        Window w(&defaults_);
        auto* timer = w.Find<QTimer>("Timer1");
        QVERIFY(timer->isActive());
        QVERIFY(!timer->isSingleShot());
        QCOMPARE(timer->interval(), 1000);
        StoppedTimer1(w);
        QCOMPARE(w.Status()->PanelText(StatusLine::kClockCaptionPanel), QString());
        QCOMPARE(w.Status()->PanelText(StatusLine::kTimePanel), QString());

        QSignalSpy spy(w.Status(), &StatusLine::panelTextChanged);
        Tick(timer);
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.at(0).at(0).toInt(), StatusLine::kTimePanel);
        QCOMPARE(spy.at(0).at(1).toString(), QStringLiteral("2:03:07 pm")); // the default pattern
        QCOMPARE(spy.at(1).at(0).toInt(), StatusLine::kClockCaptionPanel);
        QCOMPARE(spy.at(1).at(1).toString(), QStringLiteral("Klokka er nå"));

        w.clock.now = {0, 10, 0};
        Tick(timer);
        QCOMPARE(w.Status()->PanelText(StatusLine::kTimePanel), QStringLiteral("12:10:00 am"));
        QCOMPARE(spy.size(), 3); // the caption, unchanged, is not written again
    }

    void settingsChangeShowsAtTheNextTick() {
        qputenv("LC_ALL", "nb_NO.UTF-8");
        QCoreApplication::postEvent(qApp, new QEvent(QEvent::LocaleChange));
        QCoreApplication::processEvents();
        Window w; // reading the application's formats
        QTimer* timer = StoppedTimer1(w);
        Tick(timer);
        QCOMPARE(w.Status()->PanelText(StatusLine::kTimePanel), QStringLiteral("14.03.07"));

        qputenv("LC_ALL", "en_US.UTF-8"); // to a 12-hour clock
        QCoreApplication::postEvent(qApp, new QEvent(QEvent::LocaleChange));
        QCoreApplication::processEvents();
        qunsetenv("LC_ALL");
        QCOMPARE(w.Status()->PanelText(StatusLine::kTimePanel), QStringLiteral("14.03.07"));
        Tick(timer);
        QCOMPARE(w.Status()->PanelText(StatusLine::kTimePanel), QStringLiteral("02:03:07 PM"));
    }

    // As the Win32 window's: 100 pixels each, the first at the bar's left edge, each next one
    // where the one before ends, all inside the bar's height.
    void panelsAreFixedWidthAndAligned() {
        Window w(&defaults_);
        const Qt::Alignment alignments[] = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignCenter,
                                            Qt::AlignCenter};
        for (int i = 0; i < StatusLine::kPanelCount; ++i) {
            auto* panel = w.Find<QLabel>(QByteArray("StatusBar1Panel") + QByteArray::number(i));
            QCOMPARE(panel->parentWidget(), w.Status());
            QVERIFY(panel->isVisible());
            QCOMPARE(panel->x(), 100 * i);
            QCOMPARE(panel->width(), 100);
            QVERIFY2(panel->y() >= 0 && panel->geometry().bottom() < w.Status()->height(),
                     qPrintable(QStringLiteral("panel %1 at y %2, %3 high in a bar %4 high")
                                    .arg(i)
                                    .arg(panel->y())
                                    .arg(panel->height())
                                    .arg(w.Status()->height())));
            QCOMPARE(panel->alignment(), alignments[i]);
            // The text a few pixels clear of both edges, so that a centred one keeps the centre.
            QVERIFY(panel->contentsRect().left() > 0);
            QCOMPARE(panel->contentsRect().center().x(), panel->rect().center().x());
        }
        QVERIFY(w.Status()->isSizeGripEnabled());
    }

    // A centred text wider than its panel would lose its start; the hour must stay in view.
    void aTimeTooLongForItsPanelKeepsItsStart() {
        tallbrio::TRegionalFormats formats;
        formats.AmText = "galabnimo";
        formats.LongTimePattern = "h:mm:ss AMPM";
        Window w(&formats);
        QTimer* timer = StoppedTimer1(w);
        w.clock.now = {4, 5, 25};
        auto* panel = w.Find<QLabel>("StatusBar1Panel1");
        Tick(timer);
        QCOMPARE(panel->text(), QStringLiteral("4:05:25 galabnimo"));
        QVERIFY(panel->fontMetrics().horizontalAdvance(panel->text()) > panel->width());
        QCOMPARE(panel->alignment(), Qt::AlignLeft | Qt::AlignVCenter);

        formats.AmText = "am";
        Tick(timer);
        QCOMPARE(panel->text(), QStringLiteral("4:05:25 am"));
        QCOMPARE(panel->alignment(), Qt::AlignCenter); // centred again once it fits
    }
};

TALLBRIO_WINDOW_TEST_MAIN(StatusLineTest)
#include "status_line_test.moc"
