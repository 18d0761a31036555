#pragma once

#include <QPalette>

namespace tallbrio {

// Some desktop palettes give a text field the window's own colour: Qt 6.8's GTK theme does,
// light and dark, and a field there cannot be told from the window around it; Qt 6.4's dark
// one gives it the colour of its frame. Such a palette gets live fields tinted a tenth of
// the way from the window towards the text, as GNOME draws its own entries; any other
// palette is returned as it is.
QPalette WithVisibleFields(QPalette palette);

} // namespace tallbrio
