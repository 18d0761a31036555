#pragma once

#include <windows.h>

#include <array>
#include <string>

#include "core/form_description.h"

namespace tallbrio::win32 {

class TFormFonts;

// The window's status bar StatusBar1: three fixed panels along the bottom edge. Pressing the
// primary button on it starts a drag that nothing accepts.
class StatusLine {
public:
    explicit StatusLine(const TFormFonts& fonts) : fonts_(fonts) {}

    // The status bar as created; the window lays it out.
    void Attach(HWND bar) { bar_ = bar; }
    // At the fonts' density: the system's status-bar font, the panels' widths and the bar's
    // height, placed along the window's bottom edge.
    void LayOut() const;
    // Along the bottom edge, across the whole client width, whatever the window's size.
    void Place() const;
    // The clock panels are centred; an unchanged text is not written again.
    void SetPanelText(StatusPanel panel, const std::string& text);
    const std::string& PanelText(StatusPanel panel) const {
        return panels_.at(static_cast<std::size_t>(panel));
    }
    // The status bar's own messages; true for one it has handled, with its result.
    bool HandleMessage(UINT message, LRESULT& result);

private:
    const TFormFonts& fonts_;
    HWND bar_ = nullptr;
    std::array<std::string, kPanelCount> panels_;
    bool dragging_ = false;
};

} // namespace tallbrio::win32
