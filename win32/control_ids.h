#pragma once

// The window's class and its controls' identifiers: what Windows tools (and the tests'
// driver) find the controls by. None is IDOK or IDCANCEL: there is no default button.
namespace tallbrio::win32 {

inline constexpr const char* kFormClass = "TForm1";

enum ControlId : int {
    kLabel1 = 101,
    kLabel2,
    kLabel3,
    kEdit1,
    kEdit2,
    kEdit3,
    kButton1,
    kButton2,
    kButton3,
    kButton5,
    kButton4,
    kButton6,
    kStatusBar1,
    kButton7,
};

} // namespace tallbrio::win32
