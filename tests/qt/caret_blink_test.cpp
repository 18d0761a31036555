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
        QGuiApplication::styleHints()->setCursorFlashTime(200);
        tallbrio::test::Window w;
        tallbrio::CaretBlinkLimit limit(std::chrono::milliseconds(300));
        QTest::keyClick(w.Edit(1), Qt::Key_7);
        PaintCounter paints(w.Edit(1));

        QTest::qWait(200);
        QVERIFY2(paints.count > 0, "the caret blinks while the user types");
        TALLBRIO_TRY_COMPARE(QGuiApplication::styleHints()->cursorFlashTime(), 0);
        QTest::qWait(100);
        paints.count = 0;
        QTest::qWait(1000);
        QCOMPARE(paints.count, 0);

        QTest::keyClick(w.Edit(1), Qt::Key_8);
        QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), 200);
        paints.count = 0;
        QTest::qWait(250);
        QVERIFY2(paints.count > 0, "blinking again after a key");
        QCOMPARE(w.Edit(1)->text(), QStringLiteral("78"));
    }
};

TALLBRIO_WINDOW_TEST_MAIN(CaretBlinkTest)
#include "caret_blink_test.moc"
