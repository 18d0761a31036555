#include "qt/form1.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

#include "core/clock.h"
#include "core/descriptions.h"
#include "core/regional_formats.h"
#include "core/time_text.h"
#include "qt/failure_report.h"
#include "qt/qt_text.h"
#include "qt/status_line.h"
#include "qt/ui_TForm1.h"

namespace tallbrio {

TForm1::TForm1(const Clock& clock, QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::TForm1>()), clock_(clock) {
    ui_->setupUi(this);
    // The window's frame opens where it was laid out; setupUi gave the client its size.
    move(195, 124);
    binding_.Show(TCalcDisplay{});
    ConnectButtons();
    TrackPointer();
    DescribeControls();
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

// Screen readers say what the status line says of each control; buttons and labels keep
// their caption as their name, and the captionless fields are named like the status line.
void TForm1::DescribeControls() {
    const std::pair<QWidget*, const char*> accessibleDescriptions[] = {
        {ui_->Button1, descriptions::Plus},       {ui_->Button2, descriptions::Minus},
        {ui_->Button3, descriptions::Times},      {ui_->Button6, descriptions::Divide},
        {ui_->Button5, descriptions::Compute},    {ui_->Button4, descriptions::Clear},
        {ui_->Button7, descriptions::SquareRoot}, {ui_->Edit1, descriptions::FirstNumber},
        {ui_->Edit2, descriptions::SecondNumber}, {ui_->Edit3, descriptions::Answer},
    };
    for (const auto& [widget, description] : accessibleDescriptions)
        widget->setAccessibleDescription(FromWindows1252(description));
    ui_->Edit1->setAccessibleName(FromWindows1252(descriptions::FirstNumber));
    ui_->Edit2->setAccessibleName(FromWindows1252(descriptions::SecondNumber));
    ui_->Edit3->setAccessibleName(FromWindows1252(descriptions::Answer));
}

// Counting starts now, before the window is shown.
void TForm1::StartClock() {
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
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

template <class Operation> void TForm1::Operate(Operation&& operation) {
    Guarded([&] { binding_.Run(operation); });
}

void TForm1::Button1Click() {
    Operate(tallbrio::Button1Click);
}
void TForm1::Button2Click() {
    Operate(tallbrio::Button2Click);
}
void TForm1::Button3Click() {
    Operate(tallbrio::Button3Click);
}
void TForm1::Button4Click() {
    Operate(tallbrio::Button4Click);
}
void TForm1::Button6Click() {
    Operate(tallbrio::Button6Click);
}
void TForm1::Button7Click() {
    Operate(tallbrio::Button7Click);
}

void TForm1::Button5Click() {
    Operate([](TCalcDisplay& display) { tallbrio::Button5Click(display, RegionalFormats()); });
}

void TForm1::ShowDescription(const char* text) {
    ui_->StatusBar1->SetPanelText(StatusLine::kDescriptionPanel, FromWindows1252(text));
}

void TForm1::Button1MouseMove() {
    ShowDescription(descriptions::Plus);
}
void TForm1::Button2MouseMove() {
    ShowDescription(descriptions::Minus);
}
void TForm1::Button3MouseMove() {
    ShowDescription(descriptions::Times);
}
void TForm1::Button6MouseMove() {
    ShowDescription(descriptions::Divide);
}
void TForm1::Button5MouseMove() {
    ShowDescription(descriptions::Compute);
}
void TForm1::Button4MouseMove() {
    ShowDescription(descriptions::Clear);
}
void TForm1::Button7MouseMove() {
    ShowDescription(descriptions::SquareRoot);
}
void TForm1::Edit3MouseMove() {
    ShowDescription(descriptions::Answer);
}
void TForm1::FormMouseMove() {
    ShowDescription(descriptions::Surface);
}

void TForm1::Edit1MouseMove() {
    ShowDescription(descriptions::FirstNumber);
    if (!binding_.Edit3Visible())
        ShowDescription(descriptions::FirstNumberRootMode);
}

void TForm1::Edit2MouseMove() {
    ShowDescription(descriptions::SecondNumber);
    if (!binding_.Edit3Visible())
        ShowDescription(descriptions::Answer);
}

void TForm1::Timer1Timer() {
    Guarded([&] {
        StatusLine* status = ui_->StatusBar1;
        status->SetPanelText(StatusLine::kTimePanel,
                             FromWindows1252(TimeText(clock_.Now(), RegionalFormats())));
        status->SetPanelText(StatusLine::kClockCaptionPanel,
                             FromWindows1252(descriptions::ClockCaption));
    });
}

} // namespace tallbrio
