/*
 * Gives the calculator's rules their view of the form: each call turns a Control into its child
 * window anew, so no control handle is kept here. Captions, visibility and Label3's mode are read
 * back from the windows themselves; only the screen-reader texts are stored in this object.
 * Label3's font decides how its text is written and read, so font and caption have to change
 * together.
 */
#include "win32/calc_binding.h"

#include "win32/accessibility.h"
#include "win32/caption_label.h"
#include "win32/control_ids.h"
#include "win32/fonts.h"
#include "win32/status_line.h"
#include "win32/win32_text.h"

namespace tallbrio::win32 {
namespace {

HFONT FontOf(HWND control) {
    return reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
}

} // namespace

HWND CalcBinding::Item(Control control) const {
    return GetDlgItem(form_, IdOf(control));
}

std::string CalcBinding::Text(Control control) const {
    return RadicalWritten(control) ? StoredText(Item(control)) : WindowText(Item(control));
}

// A field's new text shows its beginning, as SetWindowText leaves it; a label is sized to
// its caption.
void CalcBinding::SetText(Control control, const std::string& text) {
    if (Describe(control).kind == ControlKind::Label)
        SetCaption(Item(control), text, RadicalWritten(control));
    else
        SetWindowTextA(Item(control), text.c_str());
}

bool CalcBinding::Visible(Control control) const {
    // The control's own style bit: IsWindowVisible would also say no while the form itself is
    // hidden.
    return (GetWindowLongA(Item(control), GWL_STYLE) & WS_VISIBLE) != 0;
}

void CalcBinding::SetVisible(Control control, bool visible) {
    ShowWindow(Item(control), visible ? SW_SHOWNA : SW_HIDE);
}

bool CalcBinding::Label3SymbolFont() const {
    // Compared by handle, so after a change of fonts the answer is right only once Label3 has been
    // sent its new one.
    return FontOf(Item(Control::Label3)) == fonts_.Label3Symbol();
}

// A copy of Button7's font; the label is sized to its caption in it.
void CalcBinding::SetLabel3SymbolFont(bool on, const std::string& caption) {
    HFONT font = on ? fonts_.Label3Symbol() : fonts_.Window();
    SendMessageA(Item(Control::Label3), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    // After WM_SETFONT, because RadicalWritten reads the font back from the control and SetCaption
    // measures the text in it.
    SetText(Control::Label3, caption);
}

void CalcBinding::SetPanelText(StatusPanel panel, const std::string& text) {
    status_.SetPanelText(panel, text);
}

void CalcBinding::SetAccessibleTexts(Control control, const AccessibleTexts& texts) {
    AccessibleTexts& told = accessible_.at(static_cast<std::size_t>(control));
    // A copy, since `told` refers to the array's entry and the next line overwrites it.
    const AccessibleTexts before = told;
    told = texts;
    if (IsWindowVisible(form_)) // before the window is shown there is nobody to tell
        AnnounceTexts(Item(control), before, texts);
}

const AccessibleTexts& CalcBinding::ScreenReaderTexts(Control control) const {
    return accessible_.at(static_cast<std::size_t>(control));
}

const std::string& CalcBinding::PanelText(StatusPanel panel) const {
    return status_.PanelText(panel);
}

bool CalcBinding::RadicalWritten(Control control) const {
    return control == Control::Label3 && fonts_.RadicalStandsIn() && Label3SymbolFont();
}

} // namespace tallbrio::win32
