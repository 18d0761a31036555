#pragma once

#include "core/form_description.h"

// The window's class and its controls' identifiers: what Windows tools (and the tests'
// driver) find the controls by. None is IDOK or IDCANCEL: there is no default button.
namespace tallbrio::win32 {

inline constexpr const char* kFormClass = kForm1.className;

// A control's identifier: its place in the form description's creation order, from 101.
constexpr int IdOf(Control control) {
    return 101 + static_cast<int>(control);
}
constexpr Control ControlOf(int id) {
    return static_cast<Control>(id - 101);
}

enum ControlId : int {
    kLabel1 = IdOf(Control::Label1),
    kLabel2 = IdOf(Control::Label2),
    kLabel3 = IdOf(Control::Label3),
    kEdit1 = IdOf(Control::Edit1),
    kEdit2 = IdOf(Control::Edit2),
    kEdit3 = IdOf(Control::Edit3),
    kButton1 = IdOf(Control::Button1),
    kButton2 = IdOf(Control::Button2),
    kButton3 = IdOf(Control::Button3),
    kButton5 = IdOf(Control::Button5),
    kButton4 = IdOf(Control::Button4),
    kButton6 = IdOf(Control::Button6),
    kStatusBar1 = IdOf(Control::StatusBar1),
    kButton7 = IdOf(Control::Button7),
};

} // namespace tallbrio::win32
