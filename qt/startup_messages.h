#pragma once

namespace tallbrio {

// Until the window is shown, Qt's complaints are held back, and a fatal one (no display, a
// missing platform plugin, a platform without a screen) becomes a single line on standard
// error and exit code 1 instead of an abort with a core dump. Held messages are let through
// when the guard ends.
void GuardStartUpMessages();
void EndStartUpMessages();

} // namespace tallbrio
