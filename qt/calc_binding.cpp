/*
 * Turns a Control value into a live widget of the form and reads or writes it, converting edit
 * text between the caller's Windows-1252 bytes and Qt's QString. Widget does the lookup by name,
 * and Edit and Label narrow its result by class. Text and SetText try the label first, then the
 * edit.
 */
#include "qt/calc_binding.h"

#include "qt/caption_label.h"
#include "qt/qt_text.h"
#include "qt/single_line_edit.h"
#include "qt/status_line.h"
#include "qt/ui_TForm1.h"

namespace tallbrio {

QWidget* CalcBinding::Widget(Control control) const {
    if (control == Control::Form1)
        return c_.FormSurface;
    if (control == Control::StatusBar1)
        return c_.StatusBar1;
    // Only direct children of the form surface are searched; a control nested deeper, or not yet
    // created, gives null.
    return c_.FormSurface->findChild<QWidget*>(QLatin1String(Describe(control).name),
                                               Qt::FindDirectChildrenOnly);
}

SingleLineEdit* CalcBinding::Edit(Control control) const {
    return qobject_cast<SingleLineEdit*>(Widget(control));
}

CaptionLabel* CalcBinding::Label(Control control) const {
    return qobject_cast<CaptionLabel*>(Widget(control));
}

std::string CalcBinding::Text(Control control) const {
    if (const CaptionLabel* label = Label(control))
        return label->Caption();
    // A control that is not a label must be a SingleLineEdit here.
    return ToWindows1252WithQuestionMarks(Edit(control)->text());
}

void CalcBinding::SetText(Control control, const std::string& text) {
    if (CaptionLabel* label = Label(control))
        label->SetCaption(text);
    else
        Edit(control)->SetText(FromWindows1252(text));
}

bool CalcBinding::Visible(Control control) const {
    // isHidden, unlike isVisible, does not depend on the parent being on screen, so a control can
    // count as visible before the form is shown.
    return !Widget(control)->isHidden();
}

void CalcBinding::SetVisible(Control control, bool visible) {
    Widget(control)->setHidden(!visible);
}

bool CalcBinding::Label3SymbolFont() const {
    return c_.Label3->SymbolFont();
}

// The caption follows as a change of its own, where it changes.
void CalcBinding::SetLabel3SymbolFont(bool on, const std::string& /*caption*/) {
    c_.Label3->SetSymbolFont(on, c_.Button7->font());
}

void CalcBinding::SetPanelText(StatusPanel panel, const std::string& text) {
    c_.StatusBar1->SetPanelText(static_cast<int>(panel), FromWindows1252(text));
}

// A label keeps Qt's own name, its text as shown, which follows its caption.
void CalcBinding::SetAccessibleTexts(Control control, const AccessibleTexts& texts) {
    QWidget* widget = Widget(control);
    // A null name leaves the present one alone, while a null description clears the old one.
    if (texts.name != nullptr)
        widget->setAccessibleName(ShownText(texts.name));
    widget->setAccessibleDescription(
        texts.description != nullptr ? FromWindows1252(texts.description) : QString());
}

} // namespace tallbrio
