#pragma once

#include "core/form_description.h"

namespace tallbrio::test {

// What pressing each button shows, the same in both windows: from a window where "7" and
// "2" have been typed into Edit1 and Edit2 and `before` clicked (Control::Form1: nothing),
// the button pressed leaves Label1, the fields and the result field's visibility so. Each
// row differs from the window before the press, so that a press that did nothing is seen.
struct ButtonPress {
    const char* name;
    Control button;
    Control before;
    const char* label1;
    const char* edit1;
    const char* edit2;
    const char* edit3;
    bool edit3Visible; // false: the square-root mode
};

inline constexpr ButtonPress kButtonPresses[] = {
    {"Plus", Control::Button1, Control::Form1, "+", "7", "2", "", true},
    {"Minus", Control::Button2, Control::Form1, "-", "7", "2", "", true},
    {"Times", Control::Button3, Control::Form1, "*", "7", "2", "", true},
    {"Divide", Control::Button6, Control::Form1, "/", "7", "2", "", true},
    {"SquareRoot", Control::Button7, Control::Form1, "=", "7", "2", "", false},
    {"Beregn", Control::Button5, Control::Button3, "*", "7", "2", "14", true},
    {"Clear", Control::Button4, Control::Button1, "", "", "", "", true},
};

} // namespace tallbrio::test
