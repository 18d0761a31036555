/*
 * Answers questions of screen density with the newest call Windows offers, falling back to older,
 * system-wide ones where it is missing. Three of the lookups are kept in function statics and so
 * made once; DeclareDpiAwareness makes its own at each call, and belongs before the first window
 * is created.
 */
#include "win32/dpi.h"

#include "win32/system_library.h"

namespace tallbrio::win32 {
namespace {

template <class Function> Function User32(const char* name) {
    // GetModuleHandle adds no reference, so there is nothing to free.
    return Lookup<Function>(GetModuleHandleA("user32.dll"), name);
}

int ScreenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // Never zero, as CreateStatusBarFont divides by it.
    return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

} // namespace

// Each call fails with "access denied" where the manifest has already set the awareness.
void DeclareDpiAwareness() {
    using SetContext = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
    if (auto set = User32<SetContext>("SetProcessDpiAwarenessContext"); set != nullptr) {
        if (set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) != FALSE ||
            GetLastError() == ERROR_ACCESS_DENIED)
            return;
    }
    // PROCESS_PER_MONITOR_DPI_AWARE of shellscalingapi.h, which is for Windows 8.1 and later.
    constexpr int kPerMonitorAware = 2;
    using SetAwareness = HRESULT(WINAPI*)(int);
    if (HMODULE shcore = LoadSystemLibrary("shcore.dll")) {
        const auto set = Lookup<SetAwareness>(shcore, "SetProcessDpiAwareness");
        // A missing function counts as a failure, which leads on to SetProcessDPIAware below.
        const HRESULT result = set != nullptr ? set(kPerMonitorAware) : E_NOTIMPL;
        const bool done = SUCCEEDED(result) || result == E_ACCESSDENIED;
        // Only now, as `set` points into the library.
        FreeLibrary(shcore);
        if (done)
            return;
    }
    SetProcessDPIAware();
}

int DpiOf(HWND window) {
    using GetDpi = UINT(WINAPI*)(HWND);
    static const auto getDpi = User32<GetDpi>("GetDpiForWindow");
    if (window != nullptr && getDpi != nullptr) {
        if (const UINT dpi = getDpi(window); dpi > 0)
            return static_cast<int>(dpi);
    }
    // Also the way for a null window: the form chooses its first fonts before it exists.
    return ScreenDpi();
}

HFONT CreateStatusBarFont(int dpi) {
    using InfoForDpi = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
    static const auto infoForDpi = User32<InfoForDpi>("SystemParametersInfoForDpi");
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (infoForDpi != nullptr) {
        if (infoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0,
                       static_cast<UINT>(dpi)) == FALSE)
            return nullptr;
    } else {
        // Before Windows 10 1607 the system says it at the screen's density alone.
        const int screen = ScreenDpi();
        if (dpi == screen ||
            SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0) == FALSE)
            return nullptr;
        // The height read is for the screen's density: -12 at 96 becomes -18 for a `dpi` of 144,
        // the minus sign kept.
        metrics.lfStatusFont.lfHeight = MulDiv(metrics.lfStatusFont.lfHeight, dpi, screen);
    }
    // The caller owns the font and deletes it.
    return CreateFontIndirectW(&metrics.lfStatusFont);
}

SIZE FrameSize(int width, int height, DWORD style, int dpi) {
    using AdjustForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi = User32<AdjustForDpi>("AdjustWindowRectExForDpi");
    RECT outer{0, 0, width, height};
    // Without the newer call, or if it fails, the frame is measured without regard to `dpi`.
    if (adjustForDpi == nullptr ||
        adjustForDpi(&outer, style, FALSE, 0, static_cast<UINT>(dpi)) == FALSE)
        AdjustWindowRectEx(&outer, style, FALSE, 0);
    // The client area starts at the origin and the frame grows outwards from it, so left and top
    // turn negative: borders of 8 and a top of 31 make 100 × 50 into {-8, -31, 108, 58}, which is
    // 116 × 89.
    return {outer.right - outer.left, outer.bottom - outer.top};
}

} // namespace tallbrio::win32
