#include "qt/desktop_formats.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <dlfcn.h>
#include <fcntl.h>
#include <gio/gio.h>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>

namespace tallbrio {

// GIO is loaded only where GSettings is used: linked, it would bring seven more shared
// objects into every start, on every desktop.
struct DesktopFormatsWatch::Gio {
    decltype(&g_settings_schema_source_get_default) schemaSourceGetDefault;
    decltype(&g_settings_schema_source_lookup) schemaSourceLookup;
    decltype(&g_settings_new_full) settingsNewFull;
    decltype(&g_settings_schema_unref) schemaUnref;
    decltype(&g_settings_get_string) getString;
    decltype(&g_signal_connect_data) signalConnectData;
    decltype(&g_signal_handlers_disconnect_matched) signalHandlersDisconnectMatched;
    decltype(&g_object_unref) objectUnref;

    static const Gio* Load() {
        static const Gio* loaded = []() -> const Gio* {
            void* library = dlopen("libgio-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
            if (library == nullptr)
                return nullptr;
            static Gio gio;
            auto symbol = [library](auto& function, const char* name) {
                function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
                    dlsym(library, name));
                return function != nullptr;
            };
            const bool all =
                symbol(gio.schemaSourceGetDefault, "g_settings_schema_source_get_default") &&
                symbol(gio.schemaSourceLookup, "g_settings_schema_source_lookup") &&
                symbol(gio.settingsNewFull, "g_settings_new_full") &&
                symbol(gio.schemaUnref, "g_settings_schema_unref") &&
                symbol(gio.getString, "g_settings_get_string") &&
                symbol(gio.signalConnectData, "g_signal_connect_data") &&
                symbol(gio.signalHandlersDisconnectMatched,
                       "g_signal_handlers_disconnect_matched") &&
                symbol(gio.objectUnref, "g_object_unref");
            return all ? &gio : nullptr;
        }();
        return loaded;
    }
};

namespace {

constexpr const char* kGnomeSchema = "org.gnome.system.locale";

// GSettings is only asked where it can answer without a word on standard error: with a
// backend named in the environment (tests use the keyfile one), or in a GNOME session with
// its dconf backend and a session bus to announce changes on. Elsewhere the key means
// nothing, and loading GIO's backend would cost some 3 MiB for it.
bool GSettingsUsable() {
    if (!qEnvironmentVariableIsEmpty("GSETTINGS_BACKEND"))
        return true;
    if (!qEnvironmentVariable("XDG_CURRENT_DESKTOP").contains(QLatin1String("GNOME")))
        return false;
    const bool dconf =
        QFileInfo::exists(QStringLiteral(TALLBRIO_GIO_MODULE_DIR "/libdconfsettings.so"));
    const bool bus =
        !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") ||
        QFileInfo::exists(qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/bus"));
    return dconf && bus;
}

// GLib opens and reads these files itself, blocking on a FIFO and reading a link to
// /dev/zero until it aborts, before the window exists: the schema lists and the backend's
// own files. Where one is not a small regular file, GNOME's settings are left out as
// though the schema were missing. The folders are GLib's own, as GLib resolves them.
bool GSettingsFilesSafe() {
    QStringList files;
    const QString compiled = QStringLiteral("/gschemas.compiled");
    for (const QString& folder :
         qEnvironmentVariable("GSETTINGS_SCHEMA_DIR").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        files << folder + compiled;
    files << QFile::decodeName(g_get_user_data_dir()) + QStringLiteral("/glib-2.0/schemas") +
                 compiled;
    for (const gchar* const* folder = g_get_system_data_dirs(); *folder != nullptr; ++folder)
        files << QFile::decodeName(*folder) + QStringLiteral("/glib-2.0/schemas") + compiled;
    for (const std::string& file :
         GSettingsFiles(qgetenv("GSETTINGS_BACKEND").toStdString(), g_get_user_config_dir(),
                        g_get_user_runtime_dir(), qgetenv("DCONF_PROFILE").toStdString()))
        files << QFile::decodeName(file.c_str());
    return std::ranges::all_of(files, SettingsFileSafe);
}

} // namespace

GSettings* DesktopFormatsWatch::OpenGnomeLocale() {
    if (!GSettingsUsable() || !GSettingsFilesSafe())
        return nullptr;
    gio_ = Gio::Load();
    if (gio_ == nullptr)
        return nullptr;
    GSettingsSchemaSource* source = gio_->schemaSourceGetDefault();
    if (source == nullptr)
        return nullptr;
    // Looked up first: opening a schema that is not installed aborts the program.
    GSettingsSchema* schema = gio_->schemaSourceLookup(source, kGnomeSchema, TRUE);
    if (schema == nullptr)
        return nullptr;
    GSettings* settings = gio_->settingsNewFull(schema, nullptr, nullptr);
    gio_->schemaUnref(schema);
    return settings;
}

std::optional<std::string> ReadSettingsFile(const QString& path) {
    // A real plasma-localerc is a few hundred bytes.
    constexpr std::size_t kLimit = std::size_t{64} * 1024;
    const QByteArray name = QFile::encodeName(path);
    // Non-blocking, so that opening a FIFO does not wait for a writer; the type is then
    // checked on what was opened, not on the name, which may have been replaced meanwhile.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat status = {};
    std::optional<std::string> text;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
        static_cast<std::size_t>(status.st_size) <= kLimit) {
        // One byte more than the limit shows a file that has grown since fstat.
        std::string buffer(kLimit + 1, '\0');
        std::size_t length = 0;
        bool failed = false;
        while (length < buffer.size()) {
            const ssize_t got = ::read(fd, buffer.data() + length, buffer.size() - length);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                failed = true;
                break;
            }
            if (got == 0)
                break;
            length += static_cast<std::size_t>(got);
        }
        if (!failed && length <= kLimit) {
            buffer.resize(length);
            text = std::move(buffer);
        }
    }
    ::close(fd);
    return text;
}

bool SettingsFileSafe(const QString& path) {
    // A user's dconf database is some kilobytes; its keyfile and profile less.
    constexpr off_t kLimit = off_t{4} * 1024 * 1024;
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return errno == ENOENT || errno == ENOTDIR;
    return S_ISREG(status.st_mode) && status.st_size <= kLimit;
}

namespace {

QString KdeConfigFile() {
    QString home = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (home.isEmpty() || QDir::isRelativePath(home))
        home = QDir::homePath() + QStringLiteral("/.config");
    return home + QStringLiteral("/plasma-localerc");
}

} // namespace

DesktopFormatsWatch::DesktopFormatsWatch(QObject* parent)
    : QObject(parent), gnome_(OpenGnomeLocale()), kdeFile_(KdeConfigFile()) {}

DesktopFormatsWatch::~DesktopFormatsWatch() {
    if (gnome_ != nullptr) {
        gio_->signalHandlersDisconnectMatched(gnome_, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr,
                                              this);
        gio_->objectUnref(gnome_);
    }
}

DesktopFormats DesktopFormatsWatch::Read() {
    DesktopFormats formats;
    if (gnome_ != nullptr) {
        gchar* region = gio_->getString(gnome_, "region");
        formats.gnomeRegion = region != nullptr ? region : "";
        g_free(region); // GLib itself is Qt's, and loaded already
    }
    if (const std::optional<std::string> kde = ReadSettingsFile(kdeFile_))
        formats.kdeFormats = ReadKdeFormats(*kde);
    current_ = formats;
    return formats;
}

void DesktopFormatsWatch::Start() {
    if (gnome_ != nullptr)
        gio_->signalConnectData(gnome_, "changed::region",
                                G_CALLBACK(&DesktopFormatsWatch::GnomeChanged), this, nullptr,
                                GConnectFlags{});
    // The folder as well as the file: configuration writers replace the file by a rename,
    // which ends a watch on the file itself, and the file may not exist yet.
    kdeWatch_ = new QFileSystemWatcher(this);
    FollowPaths();
    connect(kdeWatch_, &QFileSystemWatcher::directoryChanged, this, &DesktopFormatsWatch::Reread);
    connect(kdeWatch_, &QFileSystemWatcher::fileChanged, this, &DesktopFormatsWatch::Reread);
    // Whatever was written between the first read and the watches gave no event. Told on
    // the next turn of the event loop, once the caller has connected.
    const DesktopFormats before = current_;
    if (Read() != before)
        QMetaObject::invokeMethod(this, "changed", Qt::QueuedConnection);
}

void DesktopFormatsWatch::GnomeChanged(GSettings* /*settings*/, const char* /*key*/, void* self) {
    static_cast<DesktopFormatsWatch*>(self)->Reread();
}

// The settings folder and its file where they exist; while the folder is missing (a new
// user's first session), the nearest folder above it that exists, to see it appear. A
// folder that is removed later is followed from above again.
QStringList DesktopFormatsWatch::WantedPaths() const {
    const QString folder = QFileInfo(kdeFile_).absolutePath();
    QString watched = folder;
    while (!QFileInfo(watched).isDir()) {
        const QString above = QFileInfo(watched).absolutePath();
        if (above == watched)
            break;
        watched = above;
    }
    QStringList wanted;
    if (QFileInfo(watched).isDir())
        wanted << watched;
    if (watched == folder && QFileInfo::exists(kdeFile_))
        wanted << kdeFile_;
    return wanted;
}

// A folder or the file made between the look and the watch gives no event, and nothing
// after it would either: so looked at again once the watches are placed, until the paths
// hold still. A bound, for a writer that never stops.
void DesktopFormatsWatch::FollowPaths() {
    QStringList wanted = WantedPaths();
    for (int round = 0; round < 32; ++round) {
        QStringList stale = kdeWatch_->files() + kdeWatch_->directories();
        for (const QString& path : std::as_const(wanted))
            stale.removeAll(path);
        if (!stale.isEmpty())
            kdeWatch_->removePaths(stale);
        for (const QString& path : std::as_const(wanted)) {
            if (!kdeWatch_->files().contains(path) && !kdeWatch_->directories().contains(path))
                kdeWatch_->addPath(path);
        }
        QStringList now = WantedPaths();
        if (now == wanted)
            return;
        wanted = std::move(now);
    }
}

void DesktopFormatsWatch::Reread() {
    FollowPaths();
    const DesktopFormats before = current_;
    if (Read() != before)
        Q_EMIT changed();
}

} // namespace tallbrio
