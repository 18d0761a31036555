/*
 * Moves the calculator's state between the window and the rules. A click reads the controls into a
 * display, runs on a copy and writes back only the differences, so the window itself is the state
 * and nothing is cached here. Pointer and clock texts bypass the display and go straight to the
 * panels.
 */
#include "core/form_view.h"

#include "core/clock.h"

namespace tallbrio {

// Each field WriteFields compares has to be read here too, or a click would work on its default
// value instead of what is shown.
TCalcDisplay ReadDisplay(const FormView& view) {
    TCalcDisplay display;
    display.Edit1 = view.Text(Control::Edit1);
    display.Edit2 = view.Text(Control::Edit2);
    display.Edit3 = view.Text(Control::Edit3);
    display.Edit3Visible = view.Visible(Control::Edit3);
    display.Label1 = view.Text(Control::Label1);
    display.Label2 = view.Text(Control::Label2);
    display.Label2Visible = view.Visible(Control::Label2);
    display.Label3 = view.Text(Control::Label3);
    display.Label3SymbolFont = view.Label3SymbolFont();
    return display;
}

namespace {

// A null `before` means there is nothing to compare with, so every field counts as changed.
void WriteFields(FormView& view, const TCalcDisplay* before, const TCalcDisplay& after) {
    auto changed = [before, &after](auto field) {
        return before == nullptr || before->*field != after.*field;
    };
    if (changed(&TCalcDisplay::Edit1))
        view.SetText(Control::Edit1, after.Edit1);
    if (changed(&TCalcDisplay::Edit2))
        view.SetText(Control::Edit2, after.Edit2);
    if (changed(&TCalcDisplay::Edit3))
        view.SetText(Control::Edit3, after.Edit3);
    if (changed(&TCalcDisplay::Edit3Visible))
        view.SetVisible(Control::Edit3, after.Edit3Visible);
    if (changed(&TCalcDisplay::Label1))
        view.SetText(Control::Label1, after.Label1);
    if (changed(&TCalcDisplay::Label2))
        view.SetText(Control::Label2, after.Label2);
    if (changed(&TCalcDisplay::Label2Visible))
        view.SetVisible(Control::Label2, after.Label2Visible);
    // The caption travels with the font, so the label is right even when only the font changed and
    // the SetText below is skipped.
    if (changed(&TCalcDisplay::Label3SymbolFont))
        view.SetLabel3SymbolFont(after.Label3SymbolFont, after.Label3);
    if (changed(&TCalcDisplay::Label3))
        view.SetText(Control::Label3, after.Label3);
    // Runs after the visibility is written above, because DescribeControls reads the mode back
    // from the view.
    if (before == nullptr) {
        DescribeControls(view);
    } else if (changed(&TCalcDisplay::Edit3Visible)) {
        // Only what the mode changes is told again, so that only it is announced.
        for (const ControlDescription& c : kControls) {
            // Entering square-root mode turns Edit1's "Tall 1" into "Tall" and Edit2's "Tall 2"
            // into "Svar"; the other controls compare equal and are left alone.
            const AccessibleTexts now = AccessibleTextsOf(c.control, !after.Edit3Visible);
            if (now != AccessibleTextsOf(c.control, !before->Edit3Visible))
                view.SetAccessibleTexts(c.control, now);
        }
    }
}

} // namespace

void DescribeControls(FormView& view) {
    const bool squareRootMode = !view.Visible(Control::Edit3);
    for (const ControlDescription& c : kControls)
        view.SetAccessibleTexts(c.control, AccessibleTextsOf(c.control, squareRootMode));
}

void ShowDisplay(FormView& view, const TCalcDisplay& display) {
    WriteFields(view, nullptr, display);
}

void WriteChanges(FormView& view, const TCalcDisplay& before, const TCalcDisplay& after) {
    WriteFields(view, &before, after);
}

void RunClick(FormView& view, Control clicked, const TRegionalFormats& formats) {
    // `shown` stays untouched as the baseline for the comparison; only `after` goes to the
    // handler.
    const TCalcDisplay shown = ReadDisplay(view);
    TCalcDisplay after = shown;
    try {
        Click(clicked, after, formats);
    } catch (...) {
        WriteChanges(view, shown, after); // what it wrote before failing stays written
        throw;
    }
    WriteChanges(view, shown, after);
}

void ShowPointerText(FormView& view, Control pointed) {
    const PointerTexts texts = PointerTextsOf(pointed);
    if (texts.text != nullptr)
        view.SetPanelText(StatusPanel::Description, texts.text);
    // The second write replaces the first: over Edit2 with Edit3 hidden, the panel gets "Tall 2"
    // and then "Svar".
    if (texts.squareRootMode != nullptr && !view.Visible(Control::Edit3))
        view.SetPanelText(StatusPanel::Description, texts.squareRootMode);
}

void ShowTime(FormView& view, const Clock& clock, const TRegionalFormats& formats) {
    // The clock is read once per tick, before the loop starts.
    for (const PanelText& written : TickTexts(clock.Now(), formats))
        view.SetPanelText(written.panel, written.text);
}

} // namespace tallbrio
