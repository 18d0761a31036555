#pragma once

#include "core/form_view.h"

class QWidget;

namespace Ui {
class TForm1;
}

namespace tallbrio {

class CaptionLabel;
class SingleLineEdit;

// The form description's controls as the Designer form built them: each found by its name,
// texts converted at the boundary. Reading a field that holds a character Windows-1252
// cannot write gives "?" for it; a field is written only when its text changes, so it keeps
// such characters otherwise.
class CalcBinding final : public FormView {
public:
    // The controls are those of `form`, looked up when used: they may be created later.
    explicit CalcBinding(const Ui::TForm1& form) : c_(form) {}

    QWidget* Widget(Control control) const;

    std::string Text(Control control) const override;
    void SetText(Control control, const std::string& text) override;
    bool Visible(Control control) const override;
    void SetVisible(Control control, bool visible) override;
    bool Label3SymbolFont() const override;
    void SetLabel3SymbolFont(bool on, const std::string& caption) override;
    void SetPanelText(StatusPanel panel, const std::string& text) override;
    // Qt announces a changed accessible name or description itself.
    void SetAccessibleTexts(Control control, const AccessibleTexts& texts) override;

private:
    SingleLineEdit* Edit(Control control) const;
    CaptionLabel* Label(Control control) const;

    const Ui::TForm1& c_;
};

} // namespace tallbrio
