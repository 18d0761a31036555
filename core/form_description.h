#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "core/calculator.h"
#include "core/time_text.h"

namespace tallbrio {

// The window Form1 as both front ends draw and drive it, in no toolkit's terms: its
// controls, what a click on each does, what the pointer over each shows, and what the clock
// writes into the status line. Texts are Windows-1252; lengths are pixels at 96 DPI.

// The controls in creation order (a later one lies on top where two touch), then the form's
// own surface, which the pointer can be over but which is no control.
enum class Control : int {
    Label1,
    Label2,
    Label3,
    Edit1,
    Edit2,
    Edit3,
    Button1,
    Button2,
    Button3,
    Button5,
    Button4,
    Button6,
    StatusBar1,
    Button7,
    Form1,
};
inline constexpr std::size_t kControlCount = static_cast<std::size_t>(Control::Form1);

enum class ControlKind { Label, Edit, Button, StatusBar };

enum class FontRole {
    Window,    // the form's "MS Sans Serif" at 8 points
    Symbol,    // "Symbol" at the same height, for the root sign
    StatusBar, // the system's status-bar font
};

struct Bounds {
    int left = 0;
    int top = 0;
    int width = 0; // a label's size follows its caption: 0 here
    int height = 0;
};

struct ControlDescription {
    Control control;
    const char* name;
    ControlKind kind;
    const char* caption;
    Bounds bounds;
    int tabPosition; // -1: takes no focus
    FontRole font;
    bool readOnly = false; // a field the user selects from but cannot type into
    bool centred = false;  // the caption centred in the control
};

inline constexpr std::array<ControlDescription, kControlCount> kControls = {{
    {Control::Label1, "Label1", ControlKind::Label, "", {144, 16, 0, 0}, -1, FontRole::Window},
    {Control::Label2,
     "Label2",
     ControlKind::Label,
     "=",
     {304, 24, 0, 0},
     -1,
     FontRole::Window,
     false,
     true},
    {Control::Label3, "Label3", ControlKind::Label, "", {0, 24, 0, 0}, -1, FontRole::Window},
    {Control::Edit1, "Edit1", ControlKind::Edit, "", {16, 16, 121, 21}, 0, FontRole::Window},
    {Control::Edit2, "Edit2", ControlKind::Edit, "", {168, 16, 121, 21}, 1, FontRole::Window},
    {Control::Edit3, "Edit3", ControlKind::Edit, "", {320, 16, 121, 21}, 2, FontRole::Window, true},
    {Control::Button1, "Button1", ControlKind::Button, "+", {112, 40, 33, 25}, 3, FontRole::Window},
    {Control::Button2, "Button2", ControlKind::Button, "-", {144, 40, 33, 25}, 4, FontRole::Window},
    {Control::Button3, "Button3", ControlKind::Button, "*", {112, 64, 33, 25}, 5, FontRole::Window},
    {Control::Button5,
     "Button5",
     ControlKind::Button,
     "Beregn",
     {224, 48, 75, 25},
     6,
     FontRole::Window},
    {Control::Button4, "Button4", ControlKind::Button, "C", {328, 48, 25, 25}, 7, FontRole::Window},
    {Control::Button6, "Button6", ControlKind::Button, "/", {144, 64, 33, 25}, 8, FontRole::Window},
    // Along the bottom edge, across the whole width, whatever the window's size.
    {Control::StatusBar1,
     "StatusBar1",
     ControlKind::StatusBar,
     "",
     {0, 95, 465, 19},
     -1,
     FontRole::StatusBar},
    {Control::Button7,
     "Button7",
     ControlKind::Button,
     "\xD6",
     {176, 40, 33, 25},
     9,
     FontRole::Symbol},
}};

constexpr const ControlDescription& Describe(Control control) {
    return kControls[static_cast<std::size_t>(control)];
}

// The form itself: its frame's position on the screen, and its client area's size.
struct FormDescription {
    const char* name = "Form1";
    const char* className = "TForm1";
    const char* caption = "Tallbrio";
    int left = 195;
    int top = 124;
    int clientWidth = 465;
    int clientHeight = 114;
    int timerInterval = 1000; // Timer1's, in milliseconds, counted from the form's creation
};
inline constexpr FormDescription kForm1;

// The controls that take the focus, in tab order.
inline constexpr std::size_t kTabStopCount = 10;
std::array<Control, kTabStopCount> TabOrder();

// The status bar's panels, left to right, each as wide as kPanelWidth. The clock's two are
// centred.
enum class StatusPanel : int { ClockCaption, Time, Description };
inline constexpr std::size_t kPanelCount = 3;
inline constexpr int kPanelWidth = 100;

// What a click on `control` does to the calculator; Button5 reads its numbers with `formats`.
// A control without a click changes nothing.
void Click(Control control, TCalcDisplay& display, const TRegionalFormats& formats);

// What the pointer moving over `pointed` writes into the description panel: its text, and
// then, in square-root mode (Edit3 hidden), the one that replaces it, where Edit1 holds the
// number and Edit2 the answer. Null for nothing: the labels and the status bar describe
// nothing, and the panel keeps its text.
struct PointerTexts {
    const char* text = nullptr;
    const char* squareRootMode = nullptr;
};
PointerTexts PointerTextsOf(Control pointed);

// What a screen reader names a control by and describes it with, in square-root mode (Edit3
// hidden) or not. Buttons are named by their caption (Button7's is the root sign's byte, which
// each front end shows as U+221A); a control the status line describes has that text as its
// description, and the captionless fields are named by it too, as the mode has it. A null
// name is the control's text as shown, which follows the text: the labels' captions. The
// status bar has no name of its own: its three panels are read, each by its text.
struct AccessibleTexts {
    const char* name = nullptr;
    const char* description = nullptr; // null: none
};
AccessibleTexts AccessibleTextsOf(Control control, bool squareRootMode);
bool operator==(const AccessibleTexts& a, const AccessibleTexts& b);

// What one tick of Timer1 writes, panel by panel, in this order.
struct PanelText {
    StatusPanel panel;
    std::string text;
};
std::array<PanelText, 2> TickTexts(const TimeOfDay& now, const TRegionalFormats& formats);

} // namespace tallbrio
