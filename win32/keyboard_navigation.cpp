#include "win32/keyboard_navigation.h"

#include "win32/control_ids.h"

namespace tallbrio::win32 {
namespace {

bool Down(int key) {
    return (GetKeyState(key) & 0x8000) != 0;
}

// The focused control's kind, if it is one of the form's.
bool FocusIs(HWND form, ControlKind kind) {
    HWND focus = GetFocus();
    if (focus == nullptr || GetParent(focus) != form)
        return false;
    const int id = GetDlgCtrlID(focus);
    return id >= IdOf(Control::Label1) && id < IdOf(Control::Form1) &&
           Describe(ControlOf(id)).kind == kind;
}

void Tab(HWND form, int step) {
    const auto order = TabOrder();
    const int count = static_cast<int>(order.size());
    int at = 0;
    while (at < count && GetDlgItem(form, IdOf(order[static_cast<std::size_t>(at)])) != GetFocus())
        ++at;
    for (int i = 1; i <= count; ++i) {
        const Control next =
            order[static_cast<std::size_t>(((at + step * i) % count + count) % count)];
        HWND control = GetDlgItem(form, IdOf(next));
        if (IsWindowVisible(control) != FALSE && IsWindowEnabled(control) != FALSE) {
            SetFocus(control);
            if (Describe(next).kind == ControlKind::Edit)
                SendMessageA(control, EM_SETSEL, 0, -1); // a field entered by Tab is selected
            return;
        }
    }
}

} // namespace

bool NavigateByKey(HWND form, const MSG& message) {
    if (message.message != WM_KEYDOWN || form == nullptr || IsChild(form, message.hwnd) == FALSE)
        return false;
    if (Down(VK_CONTROL) || Down(VK_MENU))
        return false;
    if (message.wParam == VK_TAB) {
        Tab(form, Down(VK_SHIFT) ? -1 : 1);
        return true;
    }
    // Enter presses the focused button, as Space does; in a field it means nothing.
    if (message.wParam == VK_RETURN && FocusIs(form, ControlKind::Button)) {
        SendMessageA(GetFocus(), BM_CLICK, 0, 0);
        return true;
    }
    return false;
}

} // namespace tallbrio::win32
