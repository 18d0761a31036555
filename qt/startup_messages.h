#pragma once

#include <QString>
#include <QStringList>

namespace tallbrio {

// Until the window is shown, Qt's complaints are held back, and a fatal one (no display, a
// missing platform plugin, a platform without a screen) becomes a single line on standard
// error and exit code 1 instead of an abort with a core dump. Held messages are let through
// when the guard ends.
void GuardStartUpMessages();
void EndStartUpMessages();

// The one line said for a fatal start-up message, from what Qt said before it (`earlier`)
// and the fatal message itself. `platform` is the platform Qt was starting, if known.
QString StartUpFailureLine(const QStringList& earlier, const QString& fatal,
                           const QString& platform);

} // namespace tallbrio
