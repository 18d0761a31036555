#include "win32/caption_label.h"

#include "win32/win32_text.h"

namespace tallbrio::win32 {

void SetCaption(HWND label, const std::string& caption, bool radical) {
    const std::wstring shown = ShownText(caption.empty() ? std::string(" ") : caption);
    if (radical)
        SetWindowTextW(label, ShownText(caption).c_str());
    else
        SetWindowTextA(label, caption.c_str());
    HDC dc = GetDC(label);
    HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(label, WM_GETFONT, 0, 0)));
    SIZE size{};
    if (radical)
        GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
    else
        GetTextExtentPoint32A(dc, caption.empty() ? " " : caption.c_str(),
                              caption.empty() ? 1 : static_cast<int>(caption.size()), &size);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(label, dc);
    // Only the label's old and new area is drawn again: the form clips no children, so
    // invalidating all of it repaints the fields too, which takes seconds with a long number.
    HWND form = GetParent(label);
    RECT before{};
    GetWindowRect(label, &before);
    MapWindowPoints(HWND_DESKTOP, form, reinterpret_cast<POINT*>(&before), 2);
    SetWindowPos(label, nullptr, 0, 0, size.cx, metrics.tmHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT after{};
    GetWindowRect(label, &after);
    MapWindowPoints(HWND_DESKTOP, form, reinterpret_cast<POINT*>(&after), 2);
    InvalidateRect(form, &before, TRUE);
    InvalidateRect(form, &after, TRUE);
}

} // namespace tallbrio::win32
