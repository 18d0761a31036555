#pragma once

namespace tallbrio {

// A native Wayland window draws its own title bar. On GNOME, Qt 6.8 picks its Adwaita-like
// title bar, which has only the buttons the desktop settings portal lists, and none at all
// when no portal answers: a window that cannot be closed. There Qt's other title bar, which
// always has its buttons, is chosen instead. A user's own QT_WAYLAND_DECORATION wins.
// Call once the application exists and before any window is shown.
void ChooseTitleBarWithButtons();

} // namespace tallbrio
