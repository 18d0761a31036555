#pragma once

#include <windows.h>

namespace tallbrio::win32 {

// What the taskbar preview asks of the Desktop Window Manager, as pointers: dwmapi.dll is not
// on every Windows, and a test stands in for it.
struct DwmFunctions {
    HRESULT(WINAPI* setWindowAttribute)(HWND, DWORD, LPCVOID, DWORD) = nullptr;
    HRESULT(WINAPI* setIconicThumbnail)(HWND, HBITMAP, DWORD) = nullptr;
    HRESULT(WINAPI* setIconicLivePreviewBitmap)(HWND, HBITMAP, POINT*, DWORD) = nullptr;
    HRESULT(WINAPI* invalidateIconicBitmaps)(HWND) = nullptr;
};

// dwmapi.dll's functions, the library loaded from the system folder only and kept loaded;
// all null where it is missing.
DwmFunctions SystemDwm();

// The picture the taskbar shows for an entry whose window shows nothing: the thumbnail above
// the entry, Aero Peek and the Alt+Tab picture, each of the main window's client area (Peek
// with a frame DWM draws around it). Windows draws them from the window that owns the entry,
// here the application's 1 x 1 window, so that window tells DWM it supplies its own pictures
// and answers when DWM asks for one. Where DWM is missing or says no, nothing of this happens.
class TaskbarPreview {
public:
    explicit TaskbarPreview(const DwmFunctions& dwm) : dwm_(dwm) {}
    ~TaskbarPreview();
    TaskbarPreview(const TaskbarPreview&) = delete;
    TaskbarPreview& operator=(const TaskbarPreview&) = delete;

    // `entry`, the window with the taskbar entry, asks DWM for iconic pictures.
    void Attach(HWND entry);
    // The window the pictures are of.
    void SetSource(HWND source) { source_ = source; }
    // The source's picture has changed: DWM asks for a new one when it next shows it.
    void Changed();
    // The source is about to be hidden: its picture as it is now stands for it until it is
    // shown again, since a hidden window paints nothing.
    void Hiding();
    // WM_DWMSENDICONICTHUMBNAIL and WM_DWMSENDICONICLIVEPREVIEWBITMAP; true for one handled.
    bool HandleMessage(UINT message, WPARAM w, LPARAM l, LRESULT& result);

private:
    // A 32-bit top-down DIB of the source's client area as it looks, scaled down to fit
    // within `maxWidth` x `maxHeight` with its aspect kept; null when there is none. The
    // caller deletes it.
    HBITMAP Picture(int maxWidth, int maxHeight);
    // The same at full size, as it is now.
    HBITMAP Drawn();
    bool Shown() const;
    void Invalidate();
    void SendThumbnail(int maxWidth, int maxHeight);
    void SendLivePreview();

    DwmFunctions dwm_;
    HWND entry_ = nullptr;
    HWND source_ = nullptr;
    bool on_ = false;
    bool drawing_ = false;
    HBITMAP kept_ = nullptr; // the source's last picture while it is hidden
};

} // namespace tallbrio::win32
