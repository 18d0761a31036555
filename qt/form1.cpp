#include "qt/form1.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

#include "core/form_view.h"
#include "qt/failure_report.h"
#include "qt/status_line.h"
#include "qt/ui_TForm1.h"

namespace tallbrio {

TForm1::TForm1(const TRegionalFormats& formats, const Clock& clock, QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::TForm1>()), formats_(formats), clock_(clock) {
    ui_->setupUi(this);
    // The window's frame opens where it was laid out; setupUi gave the client its size.
    move(kForm1.left, kForm1.top);
    ShowDisplay(binding_, TCalcDisplay{}); // also what screen readers name each control by
    ConnectButtons();
    TrackPointer();
    StartClock();
    ui_->Edit1->setFocus();
}

void TForm1::ConnectButtons() {
    const std::pair<QPushButton*, void (TForm1::*)()> clickHandlers[] = {
        {ui_->Button1, &TForm1::Button1Click}, {ui_->Button2, &TForm1::Button2Click},
        {ui_->Button3, &TForm1::Button3Click}, {ui_->Button4, &TForm1::Button4Click},
        {ui_->Button5, &TForm1::Button5Click}, {ui_->Button6, &TForm1::Button6Click},
        {ui_->Button7, &TForm1::Button7Click},
    };
    for (const auto& [button, handler] : clickHandlers) {
        connect(button, &QPushButton::clicked, this, handler);
        button->installEventFilter(this); // for Enter, see eventFilter
    }
}

void TForm1::TrackPointer() {
    const std::pair<QWidget*, void (TForm1::*)()> moveHandlers[] = {
        {ui_->Button1, &TForm1::Button1MouseMove},  {ui_->Button2, &TForm1::Button2MouseMove},
        {ui_->Button3, &TForm1::Button3MouseMove},  {ui_->Button4, &TForm1::Button4MouseMove},
        {ui_->Button5, &TForm1::Button5MouseMove},  {ui_->Button6, &TForm1::Button6MouseMove},
        {ui_->Button7, &TForm1::Button7MouseMove},  {ui_->Edit1, &TForm1::Edit1MouseMove},
        {ui_->Edit2, &TForm1::Edit2MouseMove},      {ui_->Edit3, &TForm1::Edit3MouseMove},
        {ui_->FormSurface, &TForm1::FormMouseMove},
    };
    for (const auto& [widget, handler] : moveHandlers) {
        widget->setMouseTracking(true);
        widget->installEventFilter(this);
        moveHandlers_.insert(widget, handler);
    }
    // Qt hands a move the child did not accept on to its parent; here each control's move
    // is its own, and the labels, which have no handler, pass none to the surface below.
    for (QWidget* control : ui_->FormSurface->findChildren<QWidget*>())
        control->setAttribute(Qt::WA_NoMousePropagation);
}

// Counting starts now, before the window is shown.
void TForm1::StartClock() {
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kForm1.timerInterval);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    Timer1->start();
}

TForm1::~TForm1() = default;

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        if (const auto handler = moveHandlers_.value(watched))
            Guarded([&] { (this->*handler)(); });
    } else if (event->type() == QEvent::KeyPress) {
        // Enter presses the focused button as Space does; no button is a default button,
        // so Qt itself would pass the key on to nobody.
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* button = qobject_cast<QPushButton*>(watched);
        if (button != nullptr && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            button->click();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Qt calls a slot outside any handler of ours: a failure ends in the error box here.
void TForm1::Operate(Control clicked) {
    Guarded([&] { RunClick(binding_, clicked, formats_); });
}

void TForm1::PointerOver(Control pointed) {
    ShowPointerText(binding_, pointed);
}

void TForm1::Button1Click() {
    Operate(Control::Button1);
}
void TForm1::Button2Click() {
    Operate(Control::Button2);
}
void TForm1::Button3Click() {
    Operate(Control::Button3);
}
void TForm1::Button4Click() {
    Operate(Control::Button4);
}
void TForm1::Button5Click() {
    Operate(Control::Button5);
}
void TForm1::Button6Click() {
    Operate(Control::Button6);
}
void TForm1::Button7Click() {
    Operate(Control::Button7);
}

void TForm1::Button1MouseMove() {
    PointerOver(Control::Button1);
}
void TForm1::Button2MouseMove() {
    PointerOver(Control::Button2);
}
void TForm1::Button3MouseMove() {
    PointerOver(Control::Button3);
}
void TForm1::Button4MouseMove() {
    PointerOver(Control::Button4);
}
void TForm1::Button5MouseMove() {
    PointerOver(Control::Button5);
}
void TForm1::Button6MouseMove() {
    PointerOver(Control::Button6);
}
void TForm1::Button7MouseMove() {
    PointerOver(Control::Button7);
}
void TForm1::Edit1MouseMove() {
    PointerOver(Control::Edit1);
}
void TForm1::Edit2MouseMove() {
    PointerOver(Control::Edit2);
}
void TForm1::Edit3MouseMove() {
    PointerOver(Control::Edit3);
}
void TForm1::FormMouseMove() {
    PointerOver(Control::Form1);
}

void TForm1::Timer1Timer() {
    Guarded([&] { ShowTime(binding_, clock_, formats_); });
}

} // namespace tallbrio
