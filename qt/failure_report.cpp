#include "qt/failure_report.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include "core/application_text.h"
#include "core/float_env.h"
#include "qt/application.h"
#include "qt/qt_text.h"

namespace tallbrio {
namespace {

// The box belongs to the main window even when that is not the active one: on Wayland no
// window is active without the keyboard focus.
QWidget* MainWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(widget) != nullptr)
            return widget;
    }
    return nullptr;
}

// The error box as boxes behave on Windows: centred over the window that owns it, and Ctrl+C
// copies what it says in the same layout there, so that an error can be pasted into a report.
class ErrorBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event); // gives the box its final size
        // Qt centres the box's inside and the window manager then puts the frame above it;
        // centre the frame instead, taking the owner's frame as the measure of this one.
        if (const QWidget* owner = parentWidget()) {
            const QRect ownerFrame = owner->frameGeometry();
            const QPoint frameOffset = owner->geometry().topLeft() - ownerFrame.topLeft();
            QRect frame(QPoint(), size() + ownerFrame.size() - owner->size());
            frame.moveCenter(ownerFrame.center());
            setGeometry(QRect(frame.topLeft() + frameOffset, size()));
        }
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (!event->matches(QKeySequence::Copy)) {
            QMessageBox::keyPressEvent(event);
            return;
        }
        const QString rule = QStringLiteral("---------------------------\n");
        const QString button = this->button(QMessageBox::Ok)->text().remove(u'&');
        QGuiApplication::clipboard()->setText(rule + windowTitle() + u'\n' + rule + text() + u'\n' +
                                              rule + button + u'\n' + rule);
    }
};

} // namespace

void ReportFailure(const std::string& message) {
    SetStartupFloatingPointMode();
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();

    // One box per main window, made at the first failure and shown again for every later
    // one: each new box would draw its icon anew, and Qt's pixmap cache keeps every drawing.
    QWidget* owner = MainWindow();
    static QPointer<ErrorBox> box;
    if (box.isNull() || box->parentWidget() != owner) {
        delete box;
        // A title and a close button, as a message box has: no minimising or maximising a
        // box that must be answered.
        box = new ErrorBox(QMessageBox::Critical, QString(), QString(), QMessageBox::Ok, owner,
                           Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                               Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        box->setWindowModality(Qt::ApplicationModal);
    }
    // Its one button is a word: styles that put pictures on dialog buttons (the GTK theme's)
    // would give the box a second one beside its own. Cleared at every showing, since the
    // desktop's style can change while the program runs.
    box->button(QMessageBox::Ok)->setIcon(QIcon());
    box->setWindowTitle(TApplication::Title());
    box->setText(FromWindows1252(ErrorBoxText(message)));
    box->exec();
}

} // namespace tallbrio
