#pragma once

#include <windows.h>

#include <array>

#include "core/form_view.h"

namespace tallbrio::win32 {

class StatusLine;
class TFormFonts;

// The form description's controls as the window created them, each found by its identifier
// (control_ids.h); texts are the ANSI controls' own Windows-1252 bytes, but for the root
// sign, which Label3 may write as U+221A (fonts.h).
class CalcBinding final : public FormView {
public:
    // `form` is the window's handle, read when used: the window sets it as it is created.
    CalcBinding(const HWND& form, const TFormFonts& fonts, StatusLine& status)
        : form_(form), fonts_(fonts), status_(status) {}

    // What the rules read from the controls,
    std::string Text(Control control) const override;
    bool Visible(Control control) const override;
    bool Label3SymbolFont() const override;
    // and what they write into them.
    void SetText(Control control, const std::string& text) override;
    void SetVisible(Control control, bool visible) override;
    void SetLabel3SymbolFont(bool on, const std::string& caption) override;
    void SetPanelText(StatusPanel panel, const std::string& text) override;
    void SetAccessibleTexts(Control control, const AccessibleTexts& texts) override;

    // What screen readers are told (accessibility.h): the rules' last word on `control`,
    // and a status panel's text.
    const AccessibleTexts& ScreenReaderTexts(Control control) const;
    const std::string& PanelText(StatusPanel panel) const;

private:
    HWND Item(Control control) const;
    // Label3 in the root sign's font, when that is the window's font writing U+221A.
    bool RadicalWritten(Control control) const;

    const HWND& form_;
    const TFormFonts& fonts_;
    StatusLine& status_;
    std::array<AccessibleTexts, kControlCount> accessible_{};
};

} // namespace tallbrio::win32
