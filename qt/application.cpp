#include "qt/application.h"

#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QScopedValueRollback>
#include <clocale>
#include <filesystem>
#include <system_error>

#include "core/application_text.h"
#include "qt/caret_blink.h"
#include "qt/edit_menu_texts.h"
#include "qt/failure_report.h"
#include "qt/field_colours.h"
#include "qt/qt_text.h"
#include "qt/title_bar.h"

namespace tallbrio {
namespace {

// Qt keeps references to the command line it is given, so it lives as long as the program.
struct CommandLine {
    QByteArray programName;
    int argc = 1;
    char* argv[2] = {nullptr, nullptr};
};

// Qt's only argument is the title itself: Qt captions a window whose title is empty with the
// program's name, and so an empty title stays empty rather than becoming the file name.
CommandLine& TitleOnlyCommandLine() {
    static CommandLine line;
    if (line.argv[0] != nullptr)
        return line;
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    const QString fileName = QString::fromLocal8Bit(executable.filename().string());
    line.programName =
        FromWindows1252(ApplicationTitle(ToWindows1252WithQuestionMarks(fileName))).toLocal8Bit();
    line.argv[0] = line.programName.data();
    return line;
}

} // namespace

TApplication::TApplication(LocaleSource& locale, TRegionalFormats formats)
    : QApplication(TitleOnlyCommandLine().argc, TitleOnlyCommandLine().argv), locale_(locale),
      formats_(std::move(formats)) {
    // QApplication has set every category from the environment. The formats are read with
    // locales of their own, so the numeric one is put back to "C": the libraries Qt loads
    // (fontconfig among them) read their own files' numbers with the process's.
    std::setlocale(LC_NUMERIC, "C");
    setApplicationName(QString::fromLocal8Bit(TitleOnlyCommandLine().programName));
    // Read as PNG outright: guessing the format would load every image plugin to ask it.
    QImageReader icon(QStringLiteral(":/MAINICON"), "png");
    icon.setAutoDetectImageFormat(false);
    setWindowIcon(QIcon(QPixmap::fromImage(icon.read())));
    setDesktopFileName(QStringLiteral(TALLBRIO_APP_ID)); // matches the window to its menu entry
    installTranslator(&editMenuTexts_);
    new CaretBlinkLimit(std::chrono::seconds(10), this);
    FollowDesktopPalette();
    ChooseTitleBarWithButtons();
}

QString TApplication::Title() {
    return applicationName();
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    Guarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

void TApplication::FollowRegionalSettings() {
    Guarded([&] { formats_ = ReadUserRegionalFormats(locale_); });
}

void TApplication::FollowDesktopPalette() {
    const QScopedValueRollback busy(followingPalette_, true);
    setPalette(QPalette()); // the desktop's own again: the last adjustment may be out of date
    const QPalette adjusted = WithVisibleFields(palette());
    if (adjusted != palette())
        setPalette(adjusted);
}

bool TApplication::event(QEvent* event) {
    if (event->type() == QEvent::LocaleChange)
        FollowRegionalSettings();
    // Changes made here come back as this event too, and are not followed again.
    if (event->type() == QEvent::ApplicationPaletteChange && !followingPalette_)
        FollowDesktopPalette();
    return QApplication::event(event);
}

} // namespace tallbrio
