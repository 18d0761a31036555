#pragma once

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "core/locale_source_posix.h"
#include "core/regional_formats.h"
#include "qt/application.h"
#include "qt/caption_label.h"
#include "qt/form1.h"
#include "qt/status_line.h"
#include "tests/support/fake_clock.h"
#include "tests/support/qt_try.h"

namespace tallbrio::test {

// The program's application object, which the tests run inside.
inline TApplication& Application() {
    return *static_cast<TApplication*>(QCoreApplication::instance());
}

// A fresh window for each test, shown and active, with its controls found by name.
class Window {
public:
    // The window reads `formats` when given, else the application's, as the program's window
    // does; and `realClock` when given one, else the test's own `clock`.
    explicit Window(const TRegionalFormats* formats = nullptr, const Clock* realClock = nullptr)
        : form(std::make_unique<TForm1>(formats ? *formats : Application().Formats(),
                                        realClock ? *realClock : clock)) {
        form->show();
        form->activateWindow();
        // As long as the X waits allow: the first window on a fresh machine waits for
        // fontconfig to build its cache.
        QVERIFY(QTest::qWaitForWindowActive(form.get(), 20000));
        // Start with the pointer on the bare surface: Qt drops a move to where it already is.
        QTest::mouseMove(Surface(), QPoint(2, 90));
    }

    template <class T = QWidget> T* Find(const char* name) const {
        T* widget = form->findChild<T*>(QString::fromLatin1(name));
        if (widget == nullptr)
            qFatal("no control named %s", name);
        return widget;
    }
    QLineEdit* Edit(int n) const {
        return Find<QLineEdit>(QByteArray("Edit") + QByteArray::number(n));
    }
    QPushButton* Button(int n) const {
        return Find<QPushButton>(QByteArray("Button") + QByteArray::number(n));
    }
    CaptionLabel* Label(int n) const {
        return Find<CaptionLabel>(QByteArray("Label") + QByteArray::number(n));
    }
    StatusLine* Status() const { return Find<StatusLine>("StatusBar1"); }
    QWidget* Surface() const { return Find("FormSurface"); }

    void Type(int edit, const QString& text) const {
        QTest::mouseClick(Edit(edit), Qt::LeftButton);
        Edit(edit)->selectAll();
        if (text.isEmpty())
            QTest::keyClick(Edit(edit), Qt::Key_Delete);
        for (QChar c : text) // as typed, also characters beyond Latin-1
            QTest::sendKeyEvent(QTest::Click, Edit(edit), Qt::Key_unknown, QString(c), {});
    }
    void Click(int button) const { QTest::mouseClick(Button(button), Qt::LeftButton); }

    FakeClock clock;
    std::unique_ptr<TForm1> form;
};

// What an error box showed before the test closed it.
struct SeenBox {
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttonCount = 0;
    bool applicationModal = false;
    QWidget* parent = nullptr;
    QString copied; // what Ctrl+C on the box put on the clipboard
};

// Sees every message box a test opens, the moment it is shown. A box the test announced is
// read and closed with OK; any other fails the test at once, with its text, and is closed
// too, so that no test waits for its timeout on a box nobody will close.
class BoxWatchdog final : public QObject {
public:
    BoxWatchdog() {
        QCoreApplication::instance()->installEventFilter(this);
        current = this;
    }
    ~BoxWatchdog() override { current = nullptr; }

    static BoxWatchdog& Instance() { return *current; }

    // How many boxes may open before the test's next check; -1 for any number.
    int expected = 0;
    // Runs while a box is open, before it is closed: for tests that look at the open box.
    std::function<void(QMessageBox*)> whileOpen;
    SeenBox last;
    int closed = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box == nullptr || event->type() != QEvent::Show)
            return false;
        last = {true,
                box->windowTitle(),
                box->text(),
                box->icon(),
                static_cast<int>(box->buttons().size()),
                box->windowModality() == Qt::ApplicationModal,
                box->parentWidget(),
                {}};
        if (expected == 0) {
            const QByteArray message = "an unexpected box opened: " + box->text().toUtf8();
            QTest::qFail(message.constData(), __FILE__, __LINE__);
        } else if (expected > 0) {
            --expected;
        }
        // Closed once its own event loop runs; the box is the timer's context, so the timer
        // dies with it.
        QTimer::singleShot(0, box, [this, box] {
            if (whileOpen)
                whileOpen(box);
            QGuiApplication::clipboard()->clear();
            QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
            last.copied = QGuiApplication::clipboard()->text();
            ++closed;
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        return false;
    }

private:
    static inline BoxWatchdog* current = nullptr;
};

// Runs `action`, which is expected to open one error box; the box is read and closed with OK.
template <class Action> SeenBox ExpectErrorBox(Action&& action) {
    BoxWatchdog& watchdog = BoxWatchdog::Instance();
    watchdog.last = {};
    watchdog.expected = 1;
    action();
    watchdog.expected = 0;
    return watchdog.last;
}

} // namespace tallbrio::test

// The tests run inside the program's own application object.
#define TALLBRIO_WINDOW_TEST_MAIN(TestClass)                                                       \
    int main(int argc, char** argv) {                                                              \
        tallbrio::PosixLocaleSource locale;                                                        \
        tallbrio::TApplication application(locale, tallbrio::ReadUserRegionalFormats(locale));     \
        tallbrio::test::BoxWatchdog watchdog;                                                      \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
