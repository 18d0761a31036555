#include "win32/taskbar_preview.h"

#include <dwmapi.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "win32/system_library.h"

namespace tallbrio::win32 {
namespace {

template <class Function> bool Find(HMODULE module, const char* name, Function& function) {
    function = Lookup<Function>(module, name);
    return function != nullptr;
}

// A 32-bit top-down DIB section of `size`, its pixels at `bits`.
HBITMAP NewPicture(SIZE size, void*& bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = -size.cy; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    bits = nullptr;
    HBITMAP picture = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    return bits != nullptr ? picture : nullptr;
}

// GDI leaves the alpha byte 0, which DWM takes for transparent.
void MakeOpaque(void* bits, SIZE size) {
    GdiFlush();
    auto* pixel = static_cast<std::uint32_t*>(bits);
    const auto count = static_cast<std::size_t>(size.cx) * static_cast<std::size_t>(size.cy);
    for (std::size_t i = 0; i < count; ++i)
        pixel[i] |= 0xFF000000U;
}

SIZE SizeOf(HBITMAP picture) {
    BITMAP bitmap{};
    GetObjectA(picture, sizeof bitmap, &bitmap);
    return {bitmap.bmWidth, std::abs(bitmap.bmHeight)};
}

// `size` made to fit within `maxWidth` x `maxHeight`, its aspect kept, never enlarged.
SIZE Fit(SIZE size, int maxWidth, int maxHeight) {
    if (size.cx <= maxWidth && size.cy <= maxHeight)
        return size;
    const std::int64_t width = size.cx;
    const std::int64_t height = size.cy;
    if (maxWidth * height <= maxHeight * width) // the width is the limit
        return {maxWidth, static_cast<LONG>(std::max<std::int64_t>(1, height * maxWidth / width))};
    return {static_cast<LONG>(std::max<std::int64_t>(1, width * maxHeight / height)), maxHeight};
}

// A new picture of `size` drawn from `picture`, scaled to it.
HBITMAP Redrawn(HBITMAP picture, SIZE size) {
    const SIZE from = SizeOf(picture);
    void* bits = nullptr;
    HBITMAP drawn = NewPicture(size, bits);
    if (drawn == nullptr)
        return nullptr;
    HDC source = CreateCompatibleDC(nullptr);
    HDC target = CreateCompatibleDC(nullptr);
    HGDIOBJ oldSource = SelectObject(source, picture);
    HGDIOBJ oldTarget = SelectObject(target, drawn);
    if (size.cx == from.cx && size.cy == from.cy) {
        BitBlt(target, 0, 0, size.cx, size.cy, source, 0, 0, SRCCOPY);
    } else {
        SetStretchBltMode(target, HALFTONE); // averaged, so the text stays legible small
        SetBrushOrgEx(target, 0, 0, nullptr);
        StretchBlt(target, 0, 0, size.cx, size.cy, source, 0, 0, from.cx, from.cy, SRCCOPY);
    }
    SelectObject(target, oldTarget);
    SelectObject(source, oldSource);
    DeleteDC(target);
    DeleteDC(source);
    MakeOpaque(bits, size);
    return drawn;
}

// The window's outer rectangle on the screen where it is not minimised, else where it will be
// restored to.
RECT RestoredRect(HWND window) {
    RECT rect{};
    if (!IsIconic(window)) {
        GetWindowRect(window, &rect);
        return rect;
    }
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    GetWindowPlacement(window, &placement);
    rect = placement.rcNormalPosition;
    // That is in work-area coordinates: the screen's, less the taskbar on the left or top.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoA(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &monitor) != FALSE)
        OffsetRect(&rect, monitor.rcWork.left - monitor.rcMonitor.left,
                   monitor.rcWork.top - monitor.rcMonitor.top);
    return rect;
}

} // namespace

DwmFunctions SystemDwm() {
    HMODULE module = LoadSystemLibrary("dwmapi.dll");
    DwmFunctions dwm;
    if (module == nullptr || !Find(module, "DwmSetWindowAttribute", dwm.setWindowAttribute) ||
        !Find(module, "DwmSetIconicThumbnail", dwm.setIconicThumbnail) ||
        !Find(module, "DwmSetIconicLivePreviewBitmap", dwm.setIconicLivePreviewBitmap) ||
        !Find(module, "DwmInvalidateIconicBitmaps", dwm.invalidateIconicBitmaps))
        return {};
    return dwm;
}

TaskbarPreview::~TaskbarPreview() {
    if (kept_ != nullptr)
        DeleteObject(kept_);
}

void TaskbarPreview::Attach(HWND entry) {
    entry_ = entry;
    if (entry_ == nullptr || dwm_.setWindowAttribute == nullptr ||
        dwm_.setIconicThumbnail == nullptr || dwm_.setIconicLivePreviewBitmap == nullptr ||
        dwm_.invalidateIconicBitmaps == nullptr)
        return;
    const BOOL yes = TRUE;
    if (FAILED(
            dwm_.setWindowAttribute(entry_, DWMWA_FORCE_ICONIC_REPRESENTATION, &yes, sizeof yes)))
        return;
    if (FAILED(dwm_.setWindowAttribute(entry_, DWMWA_HAS_ICONIC_BITMAP, &yes, sizeof yes))) {
        const BOOL no = FALSE; // not half of it: the entry's icon then, as before
        dwm_.setWindowAttribute(entry_, DWMWA_FORCE_ICONIC_REPRESENTATION, &no, sizeof no);
        return;
    }
    on_ = true;
}

void TaskbarPreview::Changed() {
    if (!on_ || drawing_)
        return;
    if (kept_ != nullptr && Shown()) { // shown again: its own picture
        DeleteObject(kept_);
        kept_ = nullptr;
    }
    Invalidate();
}

void TaskbarPreview::Hiding() {
    if (!on_ || source_ == nullptr)
        return;
    if (kept_ != nullptr)
        DeleteObject(kept_);
    kept_ = nullptr;
    kept_ = Picture(MAXLONG, MAXLONG);
    Invalidate();
}

void TaskbarPreview::Invalidate() {
    // A stub (Wine's) that can do none of it: asked no more, an idle window costs nothing.
    if (dwm_.invalidateIconicBitmaps(entry_) == E_NOTIMPL)
        on_ = false;
}

bool TaskbarPreview::Shown() const {
    return IsWindowVisible(source_) != FALSE && IsIconic(source_) == FALSE;
}

HBITMAP TaskbarPreview::Picture(int maxWidth, int maxHeight) {
    if (kept_ != nullptr && !Shown())
        return Redrawn(kept_, Fit(SizeOf(kept_), maxWidth, maxHeight));
    HBITMAP picture = Drawn();
    if (picture == nullptr)
        return nullptr;
    const SIZE size = SizeOf(picture);
    const SIZE fitted = Fit(size, maxWidth, maxHeight);
    if (fitted.cx == size.cx && fitted.cy == size.cy)
        return picture;
    HBITMAP scaled = Redrawn(picture, fitted);
    DeleteObject(picture);
    return scaled;
}

HBITMAP TaskbarPreview::Drawn() {
    RECT client{};
    GetClientRect(source_, &client);
    const SIZE size{client.right, client.bottom};
    if (size.cx <= 0 || size.cy <= 0)
        return nullptr;
    void* bits = nullptr;
    HBITMAP picture = NewPicture(size, bits);
    if (picture == nullptr)
        return nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, picture);
    if (Shown()) {
        // As it is on the screen. Under DWM each window draws into a surface of its own, and
        // this reads that, also where another window covers it. The caret is not the window's.
        const bool caret = HideCaret(nullptr) != FALSE;
        HDC window = GetDC(source_);
        BitBlt(dc, 0, 0, size.cx, size.cy, window, 0, 0, SRCCOPY);
        ReleaseDC(source_, window);
        if (caret)
            ShowCaret(nullptr);
    } else {             // never shown yet (started minimised): drawn for this
        drawing_ = true; // what the window paints for it is no change of its picture
        PrintWindow(source_, dc, PW_CLIENTONLY);
        drawing_ = false;
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    MakeOpaque(bits, size);
    return picture;
}

void TaskbarPreview::SendThumbnail(int maxWidth, int maxHeight) {
    if (HBITMAP picture = Picture(maxWidth, maxHeight); picture != nullptr) {
        dwm_.setIconicThumbnail(entry_, picture, 0);
        DeleteObject(picture); // DWM keeps a copy
    }
}

void TaskbarPreview::SendLivePreview() {
    HBITMAP picture = Picture(MAXLONG, MAXLONG);
    if (picture == nullptr)
        return;
    // Where the client area is, from the entry window's corner: DWM draws the frame around it.
    POINT client{0, 0};
    ClientToScreen(source_, &client);
    const RECT entry = RestoredRect(entry_);
    POINT offset{client.x - entry.left, client.y - entry.top};
    dwm_.setIconicLivePreviewBitmap(entry_, picture, &offset, DWM_SIT_DISPLAYFRAME);
    DeleteObject(picture);
}

bool TaskbarPreview::HandleMessage(UINT message, WPARAM /*w*/, LPARAM l, LRESULT& result) {
    if (!on_ || source_ == nullptr)
        return false;
    switch (message) {
    case WM_DWMSENDICONICTHUMBNAIL: // the largest size DWM will show: width high, height low
        SendThumbnail(HIWORD(l), LOWORD(l));
        result = 0;
        return true;
    case WM_DWMSENDICONICLIVEPREVIEWBITMAP:
        SendLivePreview();
        result = 0;
        return true;
    default:
        return false;
    }
}

} // namespace tallbrio::win32
