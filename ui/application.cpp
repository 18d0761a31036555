/*
 * Sets up the Qt application object and covers the time before it exists. Messages logged between
 * GuardStartUpMessages and EndStartUpMessages collect in two parallel lists and are replayed
 * afterwards, so those calls must bracket the construction of TApplication. Once running, the
 * object delivers events through Guarded and refreshes the regional formats on a locale change.
 */
#include "ui/application.h"

#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "core/application_text.h"
#include "core/regional_formats.h"
#include "ui/caret_blink.h"
#include "ui/failure_report.h"
#include "ui/qt_text.h"

namespace tallbrio {
namespace {

constexpr const char* kNoDisplay =
    "Tallbrio: cannot open a display; run it in a graphical session (DISPLAY or "
    "WAYLAND_DISPLAY must name a running display server)\n";

QtMessageHandler previousHandler = nullptr;
QStringList heldMessages;
QList<QtMsgType> heldTypes;

void StartUpHandler(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message) {
    if (type == QtFatalMsg) {
        std::fputs(kNoDisplay, stderr);
        std::_Exit(1); // before Qt aborts with a core dump
    }
    heldTypes.append(type);
    heldMessages.append(message);
}

} // namespace

bool DisplayNamed() {
    constexpr std::array<const char*, 3> kNames = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"};
    return std::ranges::any_of(kNames, [](const char* name) {
        const char* value = std::getenv(name);
        // A variable set to an empty string counts as unset: with QT_QPA_PLATFORM unset, DISPLAY
        // empty and WAYLAND_DISPLAY=wayland-0, the third name decides.
        return value != nullptr && *value != '\0';
    });
}

void ReportNoDisplay() {
    std::fputs(kNoDisplay, stderr);
}

void GuardStartUpMessages() {
    previousHandler = qInstallMessageHandler(StartUpHandler);
}

void EndStartUpMessages() {
    // The earlier handler must be back first: qt_message_output calls whichever handler is
    // installed, and StartUpHandler would append to the very list being walked, without end.
    qInstallMessageHandler(previousHandler);
    for (qsizetype i = 0; i < heldMessages.size(); ++i)
        qt_message_output(heldTypes[i], QMessageLogContext(), heldMessages[i]);
    heldMessages.clear();
    heldTypes.clear();
}

TApplication::TApplication(int& argc, char** argv, LocaleSource& locale)
    : QApplication(argc, argv), locale_(locale) {
    const std::string path = ToWindows1252(QFileInfo(applicationFilePath()).fileName());
    setApplicationName(FromWindows1252(ApplicationTitle(path)));
    // Read as PNG outright: guessing the format would load every image plugin to ask it.
    QImageReader icon(QStringLiteral(":/MAINICON"), "png");
    icon.setAutoDetectImageFormat(false);
    setWindowIcon(QIcon(QPixmap::fromImage(icon.read())));
    setDesktopFileName(QStringLiteral(TALLBRIO_APP_ID)); // matches the window to its menu entry
    new CaretBlinkLimit(std::chrono::seconds(10), this);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    // Stays false, meaning not handled, when the delivery throws before assigning it.
    bool handled = false;
    Guarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

bool TApplication::event(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        Guarded([&] {
            // The new default has to be selected before the formats are read from it.
            locale_.SelectUserDefault();
            ReplaceRegionalFormats(ReadRegionalFormats(locale_));
        });
    }
    return QApplication::event(event);
}

} // namespace tallbrio
