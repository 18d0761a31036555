/*
 * Gives the window's behaviour in terms of the control table: a click is sent to its calculator
 * handler, and the pointer, the screen reader and the clock get their texts. The accessible texts
 * are built on the pointer texts, so a wording changed there reaches both. Nothing is kept between
 * calls; the display a click works on belongs to the caller.
 */
#include "core/form_description.h"

#include <string_view>

#include "core/descriptions.h"

namespace tallbrio {

std::array<Control, kTabStopCount> TabOrder() {
    std::array<Control, kTabStopCount> order{};
    for (const ControlDescription& c : kControls) {
        // An unclaimed position would stay zero-initialised, which reads as Label1; at() throws
        // for a position of 10 or more.
        if (c.tabPosition >= 0)
            order.at(static_cast<std::size_t>(c.tabPosition)) = c.control;
    }
    return order;
}

// Nothing is caught here: when a handler throws, `display` keeps what was written so far, and
// RunClick relies on that.
void Click(Control control, TCalcDisplay& display, const TRegionalFormats& formats) {
    switch (control) {
    case Control::Button1:
        Button1Click(display);
        break;
    case Control::Button2:
        Button2Click(display);
        break;
    case Control::Button3:
        Button3Click(display);
        break;
    case Control::Button4:
        Button4Click(display);
        break;
    case Control::Button5:
        Button5Click(display, formats);
        break;
    case Control::Button6:
        Button6Click(display);
        break;
    case Control::Button7:
        Button7Click(display);
        break;
    default:
        break;
    }
}

PointerTexts PointerTextsOf(Control pointed) {
    switch (pointed) {
    case Control::Button1:
        return {descriptions::Plus};
    case Control::Button2:
        return {descriptions::Minus};
    case Control::Button3:
        return {descriptions::Times};
    case Control::Button6:
        return {descriptions::Divide};
    case Control::Button5:
        return {descriptions::Compute};
    case Control::Button4:
        return {descriptions::Clear};
    case Control::Button7:
        return {descriptions::SquareRoot};
    case Control::Edit1:
        return {descriptions::FirstNumber, descriptions::FirstNumberRootMode};
    // With Edit3 hidden, "Tall 2" gives way to "Svar".
    case Control::Edit2:
        return {descriptions::SecondNumber, descriptions::Answer};
    case Control::Edit3:
        return {descriptions::Answer};
    // A text, not null, so ShowPointerText writes the panel here, whereas over a label it leaves
    // it alone.
    case Control::Form1:
        return {descriptions::Surface};
    default:
        return {};
    }
}

AccessibleTexts AccessibleTextsOf(Control control, bool squareRootMode) {
    // This must come before Describe: Form1's value equals kControlCount, one past the end of
    // kControls.
    if (control == Control::Form1)
        return {}; // the form is named by its caption, as any window
    const ControlDescription& c = Describe(control);
    const PointerTexts pointer = PointerTextsOf(control);
    const char* description =
        squareRootMode && pointer.squareRootMode != nullptr ? pointer.squareRootMode : pointer.text;
    switch (c.kind) {
    case ControlKind::Button:
        return {c.caption, description};
    case ControlKind::Edit:
        return {description, description};
    case ControlKind::StatusBar:
        return {"", nullptr};
    case ControlKind::Label:
        break;
    }
    return {nullptr, description};
}

namespace {

// Compares contents, not addresses. Null equals only null and is tested first, since a string_view
// must not be built from it; a null name therefore differs from an empty one.
bool SameText(const char* a, const char* b) {
    return a == nullptr || b == nullptr ? a == b : std::string_view(a) == b;
}

} // namespace

bool operator==(const AccessibleTexts& a, const AccessibleTexts& b) {
    return SameText(a.name, b.name) && SameText(a.description, b.description);
}

std::array<PanelText, 2> TickTexts(const TimeOfDay& now, const TRegionalFormats& formats) {
    return {{{StatusPanel::Time, TimeText(now, formats)},
             {StatusPanel::ClockCaption, descriptions::ClockCaption}}};
}

} // namespace tallbrio
