#pragma once

#include <windows.h>

#include <array>

#include "core/form_description.h"

namespace tallbrio::win32 {

class CalcBinding;
class ControlObject;

// The controls as screen readers read them through MSAA (Narrator, NVDA): each control's
// client object is the system's standard one (CreateStdAccessibleObject), which keeps its
// role, value, state, location and actions, named and described by what the rules told the
// binding. The status bar's three panels are its children 1 to 3, each a static text named
// by what the panel shows; Windows' own status-bar object gives them, Wine's names only the
// first. The bar has no name of its own, so that a reader says each panel once.
class AccessibleControls {
public:
    explicit AccessibleControls(const CalcBinding& binding) : binding_(binding) {}
    ~AccessibleControls();
    AccessibleControls(const AccessibleControls&) = delete;
    AccessibleControls& operator=(const AccessibleControls&) = delete;

    // WM_GETOBJECT sent to `window`, the control `control`: true, with the message's result,
    // for its client object; every other object is the control's own.
    bool Answer(HWND window, Control control, WPARAM w, LPARAM l, LRESULT& result);
    // The control's window is going: a reader still holding its object is told it is gone,
    // and nothing reaches the window any more.
    void Disconnect(Control control);

private:
    const CalcBinding& binding_;
    std::array<ControlObject*, kControlCount> objects_{};
    bool comStarted_ = false;
};

// Screen readers hear of a changed name or description of `control`'s client object.
void AnnounceTexts(HWND control, const AccessibleTexts& before, const AccessibleTexts& after);
// and of a status panel's new text, the name of its child.
void AnnouncePanelText(HWND bar, StatusPanel panel);

} // namespace tallbrio::win32
