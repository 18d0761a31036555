#include "qt/desktop_formats.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gio/gio.h>

namespace tallbrio {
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

GSettings* OpenGnomeLocale() {
    if (!GSettingsUsable())
        return nullptr;
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (source == nullptr)
        return nullptr;
    // Looked up first: opening a schema that is not installed aborts the program.
    GSettingsSchema* schema = g_settings_schema_source_lookup(source, kGnomeSchema, TRUE);
    if (schema == nullptr)
        return nullptr;
    GSettings* settings = g_settings_new_full(schema, nullptr, nullptr);
    g_settings_schema_unref(schema);
    return settings;
}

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
        g_signal_handlers_disconnect_by_data(gnome_, this);
        g_object_unref(gnome_);
    }
}

DesktopFormats DesktopFormatsWatch::Read() {
    DesktopFormats formats;
    if (gnome_ != nullptr) {
        gchar* region = g_settings_get_string(gnome_, "region");
        formats.gnomeRegion = region != nullptr ? region : "";
        g_free(region);
    }
    QFile kde(kdeFile_);
    if (kde.open(QIODevice::ReadOnly))
        formats.kdeFormats = ReadKdeFormats(kde.readAll().toStdString());
    current_ = formats;
    return formats;
}

void DesktopFormatsWatch::Start() {
    if (gnome_ != nullptr)
        g_signal_connect(gnome_, "changed::region", G_CALLBACK(&DesktopFormatsWatch::GnomeChanged),
                         this);
    // The folder as well as the file: configuration writers replace the file by a rename,
    // which ends a watch on the file itself, and the file may not exist yet.
    kdeWatch_ = new QFileSystemWatcher(this);
    const QString folder = QFileInfo(kdeFile_).absolutePath();
    if (QFileInfo::exists(folder))
        kdeWatch_->addPath(folder);
    if (QFileInfo::exists(kdeFile_))
        kdeWatch_->addPath(kdeFile_);
    connect(kdeWatch_, &QFileSystemWatcher::directoryChanged, this, &DesktopFormatsWatch::Reread);
    connect(kdeWatch_, &QFileSystemWatcher::fileChanged, this, &DesktopFormatsWatch::Reread);
}

void DesktopFormatsWatch::GnomeChanged(GSettings* /*settings*/, const char* /*key*/, void* self) {
    static_cast<DesktopFormatsWatch*>(self)->Reread();
}

void DesktopFormatsWatch::Reread() {
    if (QFileInfo::exists(kdeFile_) && !kdeWatch_->files().contains(kdeFile_))
        kdeWatch_->addPath(kdeFile_);
    const DesktopFormats before = current_;
    if (Read() != before)
        Q_EMIT changed();
}

} // namespace tallbrio
