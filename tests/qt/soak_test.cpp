// Thousands of random clicks, pointer moves and typed or pasted texts against the real window,
// every error box dismissed: the window keeps working, square-root mode stays consistent, and
// resident memory does not grow from the end of a warm-up to the last step. Qt's text layout
// keeps caches sized by the longest text shaped; they reach their size during the warm-up.

#include <QClipboard>
#include <QRandomGenerator>

#include "tests/qt/resident_memory.h"
#include "tests/qt/window_fixture.h"

class SoakTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void randomUse() {
        constexpr int kSteps = 9000;
        constexpr int kWarmUp = 3000;
        tallbrio::test::Window w;
        tallbrio::test::BoxWatchdog& watchdog = tallbrio::test::BoxWatchdog::Instance();
        const QStringList kFailureTexts = {QStringLiteral("Floating point division by zero."),
                                           QStringLiteral("Invalid floating point operation.")};
        QRandomGenerator random(20261218);
        const QString megabyte = QString(1 << 20, QLatin1Char('9'));
        const char* alphabet = "0123456789-+$xXabcf ,.";
        long rssAfterWarmUp = 0;
        int failures = 0;

        for (int step = 0; step < kSteps; ++step) {
            // A pasted megabyte into each number field every 1500 steps.
            const int paste = step % 1500 == 500 ? 1 : step % 1500 == 600 ? 2 : 0;
            const int kind = paste != 0 ? 9 : random.bounded(9);
            if (kind < 4) {
                // Only "Beregn" can fail; a box after any other click fails the test at once.
                const int button = 1 + random.bounded(7);
                watchdog.expected = button == 5 ? 1 : 0;
                const int closedBefore = watchdog.closed;
                w.Click(button);
                watchdog.expected = 0;
                if (watchdog.closed != closedBefore) {
                    ++failures;
                    QVERIFY2(kFailureTexts.contains(watchdog.last.text),
                             qPrintable(watchdog.last.text));
                }
            } else if (kind < 7) {
                QTest::mouseMove(w.Surface(), QPoint(random.bounded(465), random.bounded(95)));
            } else if (kind < 9) {
                QString text;
                for (int i = random.bounded(12); i > 0; --i)
                    text += QLatin1Char(alphabet[random.bounded(22)]);
                w.Type(1 + random.bounded(2), text);
            } else {
                QApplication::clipboard()->setText(megabyte);
                QLineEdit* edit = w.Edit(paste);
                edit->setFocus();
                edit->selectAll();
                QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
                QCOMPARE(edit->text().size(), megabyte.size());
            }
            const bool rootMode = w.Label(3)->text() == QStringLiteral("√");
            QVERIFY2(rootMode == (w.Edit(3)->isHidden() && w.Label(2)->isHidden()),
                     qPrintable(QStringLiteral("step %1").arg(step)));
            if (step == kWarmUp - 1) {
                w.Click(4); // both measurements with empty fields and no undo history
                rssAfterWarmUp = tallbrio::test::ResidentKilobytes();
            }
        }
        // Both failures were met and every box was closed by the test: the error path ran.
        QVERIFY(failures > 0);
        QCOMPARE(watchdog.closed, failures);
        w.Click(4);
        const long rssAtEnd = tallbrio::test::ResidentKilobytes();
        qInfo("resident memory after %d steps: %ld KiB, after %d: %ld KiB", kWarmUp, rssAfterWarmUp,
              kSteps, rssAtEnd);
        if (tallbrio::test::kMemoryIsMeaningful)
            QVERIFY2(rssAtEnd - rssAfterWarmUp < 1024, "resident memory grew by 1 MiB or more");

        // Still responsive: a plain division.
        w.Click(4);
        w.Type(1, QStringLiteral("7"));
        w.Type(2, QStringLiteral("2"));
        w.Click(6);
        w.Click(5);
        QCOMPARE(w.Edit(3)->text(), QStringLiteral("3.5"));
    }
};

TALLBRIO_WINDOW_TEST_MAIN(SoakTest)
#include "soak_test.moc"
