#pragma once

#include <string>

#include "core/calculator.h"
#include "core/form_description.h"

namespace tallbrio {

class Clock;

// A front end's window as the rules read and write it: the toolkit's controls behind the
// form description's names. Texts are Windows-1252.
class FormView {
public:
    // A field's text or a label's caption.
    virtual std::string Text(Control control) const = 0;
    virtual void SetText(Control control, const std::string& text) = 0;
    virtual bool Visible(Control control) const = 0;
    virtual void SetVisible(Control control, bool visible) = 0;
    // Label3 in a copy of Button7's font, captioned `caption` from then on.
    virtual bool Label3SymbolFont() const = 0;
    virtual void SetLabel3SymbolFont(bool on, const std::string& caption) = 0;
    virtual void SetPanelText(StatusPanel panel, const std::string& text) = 0;
    // What a screen reader names and describes `control` by from now on; a front end
    // announces a change of either.
    virtual void SetAccessibleTexts(Control control, const AccessibleTexts& texts) = 0;

protected:
    ~FormView() = default;
};

// What the window shows, as the calculator knows it.
TCalcDisplay ReadDisplay(const FormView& view);
// Tells the view every control's accessible texts in the mode the window is in.
void DescribeControls(FormView& view);
// Writes every field of `display`, and every control's accessible texts.
void ShowDisplay(FormView& view, const TCalcDisplay& display);
// Writes the fields in which `after` differs from `before`, so that untouched fields keep
// the user's text exactly; when the mode changes, so do the accessible texts that follow it.
void WriteChanges(FormView& view, const TCalcDisplay& before, const TCalcDisplay& after);

// A click on `clicked` as the window runs it: on what the window shows, after which the
// fields the operation changed are written back, also when it fails part way; the failure
// then goes on to the caller, for the error box.
void RunClick(FormView& view, Control clicked, const TRegionalFormats& formats);

// The pointer moved over `pointed`: the description panel says what it is.
void ShowPointerText(FormView& view, Control pointed);

// Timer1's tick: the time now and the clock's caption.
void ShowTime(FormView& view, const Clock& clock, const TRegionalFormats& formats);

} // namespace tallbrio
