#pragma once

#include <QHash>
#include <QMainWindow>
#include <memory>

#include "core/form_description.h"
#include "qt/calc_binding.h"

class QTimer;

namespace Ui {
class TForm1;
}

namespace tallbrio {

class Clock;

// The calculator's one window: its layout comes from TForm1.ui, which agrees with the form
// description; each handler hands its event to the description's rules, which read and write
// the controls through the binding. The formats are the application's, read when used.
class TForm1 final : public QMainWindow {
    Q_OBJECT

public:
    TForm1(const TRegionalFormats& formats, const Clock& clock, QWidget* parent = nullptr);
    ~TForm1() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectButtons();
    void TrackPointer();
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

    void Operate(Control clicked);
    void PointerOver(Control pointed);

    std::unique_ptr<Ui::TForm1> ui_;
    const TRegionalFormats& formats_;
    const Clock& clock_;
    CalcBinding binding_{*ui_};
    QTimer* Timer1 = nullptr;
    QHash<const QObject*, void (TForm1::*)()> moveHandlers_;
};

} // namespace tallbrio
