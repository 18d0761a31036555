#pragma once

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "core/c_locale_source.h"
#include "core/regional_formats.h"
#include "tests/support/fake_clock.h"
#include "ui/application.h"
#include "ui/caption_label.h"
#include "ui/form1.h"
#include "ui/status_line.h"

namespace tallbrio::test {

// A fresh window for each test, shown and active, with its controls found by name.
class Window {
public:
    // The window reads `realClock` when given one, else the test's own `clock`.
    explicit Window(const Clock* realClock = nullptr)
        : form(std::make_unique<TForm1>(realClock ? *realClock : clock)) {
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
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
};

// Runs `action`, closing with OK the modal error box it is expected to open.
template <class Action> SeenBox ExpectErrorBox(Action&& action) {
    SeenBox seen;
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        seen = {true,
                box->windowTitle(),
                box->text(),
                box->icon(),
                static_cast<int>(box->buttons().size()),
                box->windowModality() == Qt::ApplicationModal};
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    action();
    return seen;
}

} // namespace tallbrio::test

// The tests run inside the program's own application object.
#define TALLBRIO_WINDOW_TEST_MAIN(TestClass)                                                       \
    int main(int argc, char** argv) {                                                              \
        tallbrio::CLocaleSource locale;                                                            \
        tallbrio::ReplaceRegionalFormats(tallbrio::ReadRegionalFormats(locale));                   \
        tallbrio::TApplication application(argc, argv, locale);                                    \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
