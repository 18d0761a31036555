#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <optional>
#include <string>

#include "core/user_locale.h"

using GSettings = struct _GSettings; // NOLINT(bugprone-reserved-identifier): GLib names it

namespace tallbrio {

// The whole text of a settings file in a user's folder, or nothing when there is no regular
// file of at most 64 KiB that can be read: a FIFO, a device, a folder, an unreadable or an
// oversized file counts as absent. Never waits for a writer.
std::optional<std::string> ReadSettingsFile(const QString& path);

// Whether a file that a library will open and read by itself is safe to leave to it: nothing
// there, or a regular file of at most 4 MiB, a link followed. A FIFO, a device, a folder or
// an oversized file is not, nor is a path that cannot be looked at. Only looks.
bool SettingsFileSafe(const QString& path);

// The user's formats where Linux desktops keep them, read at once and watched for changes:
// GNOME's GSettings key `region` of org.gnome.system.locale, and KDE Plasma's [Formats] in
// plasma-localerc in the user's configuration folder. Nothing is polled: GSettings announces
// a change, and the file is watched, also when it is replaced by a rename, and the folder
// is followed from its parent when it does not exist yet.
class DesktopFormatsWatch final : public QObject {
    Q_OBJECT

public:
    explicit DesktopFormatsWatch(QObject* parent = nullptr);
    ~DesktopFormatsWatch() override;

    // What the desktop says now.
    DesktopFormats Read();
    const DesktopFormats& Current() const { return current_; }
    // Watches from now on; needs the application object.
    void Start();

Q_SIGNALS:
    void changed();

private:
    struct Gio;

    GSettings* OpenGnomeLocale();
    static void GnomeChanged(GSettings* settings, const char* key, void* self);
    void Reread();
    QStringList WantedPaths() const;
    void FollowPaths();

    const Gio* gio_ = nullptr;
    GSettings* gnome_ = nullptr; // null where the schema or a session is missing
    QString kdeFile_;
    QFileSystemWatcher* kdeWatch_ = nullptr;
    DesktopFormats current_;
};

} // namespace tallbrio
