#pragma once

#include <QApplication>

#include "core/regional_formats.h"
#include "qt/edit_menu_texts.h"

namespace tallbrio {

// The application object: its title comes from the executable's name, its icon is MAINICON.
// It holds the regional formats from start-up to exit, and a regional-settings announcement
// replaces them with those of the user's default locale.
// The program has no command line: Qt is shown none, so none of its own options
// (-style, -geometry, -reverse …) can change the window.
class TApplication final : public QApplication {
    Q_OBJECT

public:
    // `formats` are those read at start-up, from `locale`.
    TApplication(LocaleSource& locale, TRegionalFormats formats);

    // The title by the executable's name; it captions the error box, even when empty.
    static QString Title();

    // What the window reads its formats from, for as long as the program runs.
    const TRegionalFormats& Formats() const { return formats_; }

    // The user's regional settings changed: the formats are read anew from the user's
    // default locale; the next result and the next tick use them.
    void FollowRegionalSettings();

    // The desktop's palette, with fields that stand out from the window (WithVisibleFields);
    // taken again whenever the desktop's palette changes.
    void FollowDesktopPalette();

    // Last line of defence only: handlers catch their own failures (see Guarded).
    bool notify(QObject* receiver, QEvent* event) override;

protected:
    bool event(QEvent* event) override;

private:
    LocaleSource& locale_;
    TRegionalFormats formats_;
    bool followingPalette_ = false;
    EditMenuTexts editMenuTexts_;
};

} // namespace tallbrio
