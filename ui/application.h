#pragma once

#include <QApplication>

namespace tallbrio {

class LocaleSource;

// The application object: its title comes from the executable's name, its icon is MAINICON,
// and a regional-settings announcement re-reads the formats from the user's default locale.
class TApplication final : public QApplication {
    Q_OBJECT

public:
    TApplication(int& argc, char** argv, LocaleSource& locale);

    // Last line of defence only: handlers catch their own failures (see Guarded).
    bool notify(QObject* receiver, QEvent* event) override;

protected:
    bool event(QEvent* event) override;

private:
    LocaleSource& locale_;
};

// Whether Qt can hope to reach a display: a platform was chosen, or X11 or Wayland is named.
bool DisplayNamed();
void ReportNoDisplay();

// Until the application object exists, Qt's complaints are held back, and a fatal one (no
// display could be opened) becomes a single line on standard error and exit code 1.
void GuardStartUpMessages();
void EndStartUpMessages();

} // namespace tallbrio
