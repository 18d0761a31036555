#include "qt/startup_messages.h"

#include <QGuiApplication>
#include <QList>
#include <QRegularExpression>
#include <cstdio>
#include <cstdlib>

namespace tallbrio {
namespace {

// The Debian packages that carry Qt's platform plugins, for the ones a user may lack.
QString PackageOfPlatform(const QString& platform) {
    if (platform.startsWith(QLatin1String("wayland")))
        return QStringLiteral("qt6-wayland");
    if (platform == QLatin1String("vnc"))
        return QStringLiteral("qt6-qpa-plugins");
    if (platform == QLatin1String("eglfs") || platform == QLatin1String("minimalegl"))
        return QStringLiteral("libqt6opengl6");
    if (platform == QLatin1String("xcb") || platform == QLatin1String("offscreen") ||
        platform == QLatin1String("minimal") || platform == QLatin1String("linuxfb"))
        return QStringLiteral("libqt6gui6");
    return {};
}

// What one of Qt's messages says went wrong, in the program's words, or nothing.
QString Reason(const QString& message) {
    static const QRegularExpression missingPlugin(
        QStringLiteral("^Could not find the Qt platform plugin \"([^\"]*)\""));
    static const QRegularExpression xDisplay(
        QStringLiteral("^could not connect to display ?(.*)$"));
    if (const auto match = missingPlugin.match(message); match.hasMatch()) {
        const QString platform = match.captured(1);
        const QString package = PackageOfPlatform(platform);
        if (package.isEmpty())
            return QStringLiteral("there is no Qt platform plugin \"%1\"").arg(platform);
        return QStringLiteral("the Qt platform plugin \"%1\" is not installed (Debian package %2)")
            .arg(platform, package);
    }
    if (const auto match = xDisplay.match(message); match.hasMatch()) {
        const QString display = match.captured(1).trimmed();
        if (display.isEmpty())
            return QStringLiteral("no X display is set");
        return QStringLiteral("the X display %1 could not be opened").arg(display);
    }
    if (message.startsWith(QLatin1String("Failed to create wl_display"))) {
        const QString display =
            qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
        return QStringLiteral("the Wayland display %1 could not be opened").arg(display);
    }
    return {};
}

// The one line said for a fatal start-up message, from what Qt said before it (`earlier`)
// and the fatal message itself; `platform` is the platform Qt was starting, if known.
QString StartUpFailureLine(const QStringList& earlier, const QString& fatal,
                           const QString& platform) {
    QStringList reasons;
    for (const QString& message : earlier) {
        const QString reason = Reason(message);
        if (!reason.isEmpty() && !reasons.contains(reason))
            reasons.append(reason);
    }
    if (reasons == QStringList{QStringLiteral("no X display is set")})
        return QStringLiteral("Tallbrio: cannot open a display; run it in a graphical session "
                              "(DISPLAY or WAYLAND_DISPLAY must name a running display server)");
    if (reasons.isEmpty()) {
        // A plugin that was found but would not start says more than the fatal message does.
        for (const QString& message : earlier) {
            if (message.startsWith(QLatin1String("Could not load the Qt platform plugin")))
                return QStringLiteral("Tallbrio: cannot start: ") + message.trimmed();
        }
        // Qt's own words, on one line, with the platform they are about.
        const QString said = fatal.section(u'\n', 0, 0).trimmed();
        if (platform.isEmpty())
            return QStringLiteral("Tallbrio: cannot start: %1").arg(said);
        return QStringLiteral("Tallbrio: cannot start on the platform \"%1\": %2")
            .arg(platform, said);
    }
    return QStringLiteral("Tallbrio: cannot start: ") + reasons.join(QStringLiteral("; "));
}

QtMessageHandler previousHandler = nullptr;
QList<QtMsgType> heldTypes;
QStringList heldMessages;

void StartUpHandler(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message) {
    if (type == QtFatalMsg) {
        const QString platform =
            QGuiApplication::instance() != nullptr ? QGuiApplication::platformName() : QString();
        const QString line = StartUpFailureLine(heldMessages, message, platform) + u'\n';
        std::fputs(line.toLocal8Bit().constData(), stderr);
        std::_Exit(1); // before Qt aborts with a core dump
    }
    heldTypes.append(type);
    heldMessages.append(message);
}

} // namespace

void GuardStartUpMessages() {
    previousHandler = qInstallMessageHandler(StartUpHandler);
}

void EndStartUpMessages() {
    qInstallMessageHandler(previousHandler);
    for (qsizetype i = 0; i < heldMessages.size(); ++i) {
        // Qt tried a platform first that is not there (a Wayland session without the Wayland
        // plugin) and then started on the next one: that is no news for the user.
        if (heldMessages[i].startsWith(QLatin1String("Could not find the Qt platform plugin")) ||
            heldMessages[i].startsWith(QLatin1String("Could not load the Qt platform plugin")))
            continue;
        qt_message_output(heldTypes[i], QMessageLogContext(), heldMessages[i]);
    }
    heldMessages.clear();
    heldTypes.clear();
}

} // namespace tallbrio
