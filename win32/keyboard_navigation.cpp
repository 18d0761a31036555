#include "win32/keyboard_navigation.h"

#include <iterator>

#include "win32/control_ids.h"

namespace tallbrio::win32 {
namespace {

// The ten controls that take the focus, in tab order; labels and the status bar take none.
constexpr int kTabOrder[] = {kEdit1,   kEdit2,   kEdit3,   kButton1, kButton2,
                             kButton3, kButton5, kButton4, kButton6, kButton7};

bool Down(int key) {
    return (GetKeyState(key) & 0x8000) != 0;
}

bool IsButton(HWND control) {
    char name[16] = {};
    GetClassNameA(control, name, static_cast<int>(sizeof name));
    return lstrcmpiA(name, "Button") == 0;
}

void Tab(HWND form, int step) {
    constexpr int kCount = static_cast<int>(std::size(kTabOrder));
    int at = 0;
    while (at < kCount && GetDlgItem(form, kTabOrder[at]) != GetFocus())
        ++at;
    for (int i = 1; i <= kCount; ++i) {
        HWND next = GetDlgItem(form, kTabOrder[((at + step * i) % kCount + kCount) % kCount]);
        if (IsWindowVisible(next) && IsWindowEnabled(next)) {
            SetFocus(next);
            if (GetDlgCtrlID(next) <= kEdit3 && GetDlgCtrlID(next) >= kEdit1)
                SendMessageA(next, EM_SETSEL, 0, -1); // a field entered by Tab is selected
            return;
        }
    }
}

} // namespace

bool NavigateByKey(HWND form, const MSG& message) {
    if (message.message != WM_KEYDOWN || form == nullptr || !IsChild(form, message.hwnd))
        return false;
    if (Down(VK_CONTROL) || Down(VK_MENU))
        return false;
    if (message.wParam == VK_TAB) {
        Tab(form, Down(VK_SHIFT) ? -1 : 1);
        return true;
    }
    // Enter presses the focused button, as Space does; in a field it means nothing.
    if (message.wParam == VK_RETURN && IsButton(GetFocus())) {
        SendMessageA(GetFocus(), BM_CLICK, 0, 0);
        return true;
    }
    return false;
}

} // namespace tallbrio::win32
