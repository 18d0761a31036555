// The caret stops blinking after a spell without input and blinks again at the next key.

#include <QStyleHints>

#include "qt/caret_blink.h"
#include "tests/qt/window_fixture.h"

namespace {

// Counts the paint events a widget gets.
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class CaretBlinkTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void stopsWhenIdleAndRestartsOnInput() {
        QGuiApplication::styleHints()->setCursorFlashTime(100);
        tallbrio::test::Window w;
        tallbrio::CaretBlinkLimit limit(std::chrono::milliseconds(500));
        PaintCounter paints(w.Edit(1));
        // Two paints after the key's own: the caret goes off and on again.
        const auto blinks = [&](Qt::Key key) {
            QTest::keyClick(w.Edit(1), key);
            QCoreApplication::processEvents();
            paints.count = 0;
            return QTest::qWaitFor([&] { return paints.count >= 2; }, 2000);
        };

        QVERIFY2(blinks(Qt::Key_7), "the caret blinks while the user types");
        TALLBRIO_TRY_COMPARE(QGuiApplication::styleHints()->cursorFlashTime(), 0);
        // Steady now: a paint within three of the old blink periods fails at once.
        QCoreApplication::processEvents(); // the one repaint that shows the caret steadily
        paints.count = 0;
        QVERIFY2(!QTest::qWaitFor([&] { return paints.count > 0; }, 3 * 100),
                 "the caret still blinks after the idle spell");

        QVERIFY2(blinks(Qt::Key_8), "blinking again after a key");
        QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), 100);
        QCOMPARE(w.Edit(1)->text(), QStringLiteral("78"));
    }
};

TALLBRIO_WINDOW_TEST_MAIN(CaretBlinkTest)
#include "caret_blink_test.moc"
