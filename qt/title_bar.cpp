#include "qt/title_bar.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QGuiApplication>

namespace tallbrio {
namespace {

// Long enough for a portal that is started on demand, short enough not to hang the start.
constexpr int kPortalTimeoutMs = 1000;

bool DesktopIsGnome() {
    const QList<QByteArray> desktops = qgetenv("XDG_CURRENT_DESKTOP").toLower().split(':');
    return desktops.contains("gnome");
}

// The title bar buttons as the portal gives them ("appmenu:minimize,maximize,close"), or
// nothing where there is no portal or it has no such setting.
QString PortalButtonLayout() {
    QDBusMessage read = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"),
        QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Read"));
    read << QStringLiteral("org.gnome.desktop.wm.preferences") << QStringLiteral("button-layout");
    const QDBusMessage reply =
        QDBusConnection::sessionBus().call(read, QDBus::Block, kPortalTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    // Portals wrap the value in a second variant, for the sake of their oldest clients.
    QVariant value = reply.arguments().constFirst();
    while (value.canConvert<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value.toString();
}

} // namespace

void ChooseTitleBarWithButtons() {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ||
        !qEnvironmentVariableIsEmpty("QT_WAYLAND_DECORATION") || !DesktopIsGnome())
        return;
    // Qt's Adwaita title bar takes a layout of a left and a right side, and ignores any other.
    if (PortalButtonLayout().count(QLatin1Char(':')) == 1)
        return;
    qputenv("QT_WAYLAND_DECORATION", "bradient");
}

} // namespace tallbrio
