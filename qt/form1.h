#pragma once

#include <QHash>
#include <QMainWindow>
#include <memory>

#include "qt/calc_binding.h"

class QTimer;

namespace Ui {
class TForm1;
}

namespace tallbrio {

class Clock;

// The calculator's one window: its layout comes from TForm1.ui; this class binds the
// buttons to the calculator's operations and the pointer and the clock to the status line.
class TForm1 final : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm1(const Clock& clock, QWidget* parent = nullptr);
    ~TForm1() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectButtons();
    void TrackPointer();
    void DescribeControls();
    void StartClock();

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();

    void Button1MouseMove();
    void Button2MouseMove();
    void Button3MouseMove();
    void Button4MouseMove();
    void Button5MouseMove();
    void Button6MouseMove();
    void Button7MouseMove();
    void Edit1MouseMove();
    void Edit2MouseMove();
    void Edit3MouseMove();
    void FormMouseMove();

    void Timer1Timer();

    template <class Operation> void Operate(Operation&& operation);
    void ShowDescription(const char* text);

    std::unique_ptr<Ui::TForm1> ui_;
    const Clock& clock_;
    CalcBinding binding_{*ui_};
    QTimer* Timer1 = nullptr;
    QHash<const QObject*, void (TForm1::*)()> moveHandlers_;
};

} // namespace tallbrio
