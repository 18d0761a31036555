#pragma once

#include <windows.h>

#include "core/calculator.h"

namespace tallbrio::win32 {

class TFormFonts;

// The calculator's state as the window's controls hold it: read into a TCalcDisplay before
// an operation, and the fields it changed written back, even when it fails part way.
class CalcBinding {
public:
    // `form` is the window's handle, read when used: the window sets it as it is created.
    CalcBinding(const HWND& form, const TFormFonts& fonts) : form_(form), fonts_(fonts) {}

    TCalcDisplay Read() const;
    // Writes what differs; a field's new text shows its beginning, as SetWindowText leaves it.
    void Write(const TCalcDisplay& before, const TCalcDisplay& after) const;

    bool Edit3Visible() const;

    template <class Operation> void Run(Operation&& operation) const {
        RunOnDisplay(Read(), operation,
                     [this](const TCalcDisplay& before, const TCalcDisplay& after) {
                         Write(before, after);
                     });
    }

private:
    HWND Item(int id) const { return GetDlgItem(form_, id); }
    // Label3 in the root sign's font, when that is the window's font writing U+221A.
    bool RadicalWritten() const;
    void SetLabelCaption(int label, const std::string& caption) const;

    const HWND& form_;
    const TFormFonts& fonts_;
};

} // namespace tallbrio::win32
