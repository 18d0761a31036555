#pragma once

#include <QFont>

#include "core/calculator.h"

class QLineEdit;

namespace tallbrio {

class CaptionLabel;

// The calculator's state as the window's controls hold it: read into a TCalcDisplay before
// an operation, and the fields it changed written back, even when it fails part way.
class CalcBinding {
public:
    struct Controls {
        QLineEdit* Edit1;
        QLineEdit* Edit2;
        QLineEdit* Edit3;
        CaptionLabel* Label1;
        CaptionLabel* Label2;
        CaptionLabel* Label3;
        const QWidget* Button7; // lends Label3 its font in square-root mode
    };

    explicit CalcBinding(const Controls& controls) : c_(controls) {}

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
        const TCalcDisplay before = Read();
        TCalcDisplay after = before;
        try {
            operation(after);
        } catch (...) {
            Write(before, after);
            throw;
        }
        Write(before, after);
    }

private:
    void WriteFields(const TCalcDisplay* before, const TCalcDisplay& after) const;

    Controls c_;
};

} // namespace tallbrio
