#pragma once

#include "core/calculator.h"

namespace Ui {
class TForm1;
}

namespace tallbrio {

// The calculator's state as the window's controls hold it: read into a TCalcDisplay before
// an operation, and the fields it changed written back, even when it fails part way.
class CalcBinding {
public:
    // The controls are those of `form`, looked up when used: they may be created later.
    explicit CalcBinding(const Ui::TForm1& form) : c_(form) {}

    TCalcDisplay Read() const;
    // Writes every field.
    void Show(const TCalcDisplay& display) const { WriteFields(nullptr, display); }
    // Writes what differs between `before` and `after`, so that untouched fields keep the
    // user's text exactly, even characters that have no Windows-1252 byte.
    void Write(const TCalcDisplay& before, const TCalcDisplay& after) const {
        WriteFields(&before, after);
    }

    bool Edit3Visible() const;

    template <class Operation> void Run(Operation&& operation) const {
        RunOnDisplay(Read(), operation,
                     [this](const TCalcDisplay& before, const TCalcDisplay& after) {
                         Write(before, after);
                     });
    }

private:
    void WriteFields(const TCalcDisplay* before, const TCalcDisplay& after) const;

    const Ui::TForm1& c_;
};

} // namespace tallbrio
