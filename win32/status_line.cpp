/*
 * Keeps a status bar's geometry, texts and drag state in step with its window. LayOut applies font
 * and panel edges, then ends in Place, which repositions the bar from the parent's client area.
 * Text changes pass through a cached copy, and mouse messages through a single drag flag. Attach
 * must come first, since the methods send to bar_.
 */
#include "win32/status_line.h"

#include <commctrl.h>

#include "win32/accessibility.h"
#include "win32/fonts.h"

namespace tallbrio::win32 {
namespace {

constexpr int kStatusBarHeight = Describe(Control::StatusBar1).bounds.height;

} // namespace

void StatusLine::LayOut() const {
    if (HFONT font = fonts_.StatusBar())
        SendMessageA(bar_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    std::array<int, kPanelCount> parts{};
    // SB_SETPARTS takes right edges, not widths: panel 0 ends at one panel width, panel 2 at
    // three. Scaling the product keeps rounding errors from adding up.
    for (std::size_t i = 0; i < kPanelCount; ++i)
        parts[i] = fonts_.Scaled(static_cast<int>(i + 1) * kPanelWidth);
    SendMessageA(bar_, SB_SETPARTS, kPanelCount, reinterpret_cast<LPARAM>(parts.data()));
    Place();
}

void StatusLine::Place() const {
    RECT client{};
    GetClientRect(GetParent(bar_), &client);
    const int height = fonts_.Scaled(kStatusBarHeight);
    MoveWindow(bar_, 0, client.bottom - height, client.right, height, TRUE);
}

void StatusLine::SetPanelText(StatusPanel panel, const std::string& text) {
    auto& shown = panels_.at(static_cast<std::size_t>(panel));
    if (shown == text)
        return;
    // Cached without the tab, so PanelText returns the plain text.
    shown = text;
    const std::string written = panel == StatusPanel::ClockCaption ? text : "\t" + text; // centred
    SendMessageA(bar_, SB_SETTEXTA, static_cast<WPARAM>(panel),
                 reinterpret_cast<LPARAM>(written.c_str()));
    AnnouncePanelText(bar_, panel);
}

// Pressing the primary button drags the status bar at once; nothing accepts a drop, so the
// pointer shows "no drop" until release, and releasing changes nothing.
bool StatusLine::HandleMessage(UINT message, LRESULT& result) {
    switch (message) {
    case WM_LBUTTONDOWN:
        dragging_ = true;
        SetCapture(bar_);
        SetCursor(LoadCursorA(nullptr, IDC_NO));
        result = 0;
        return true;
    case WM_MOUSEMOVE:
    case WM_SETCURSOR:
        if (!dragging_)
            return false;
        SetCursor(LoadCursorA(nullptr, IDC_NO));
        result = message == WM_SETCURSOR ? TRUE : 0;
        return true;
    case WM_LBUTTONUP:
        // Releasing capture sends WM_CAPTURECHANGED, which clears dragging_; capture lost any
        // other way ends the drag there too.
        if (dragging_)
            ReleaseCapture();
        result = 0;
        return true;
    case WM_CAPTURECHANGED:
        dragging_ = false;
        return false;
    default:
        return false;
    }
}

} // namespace tallbrio::win32
