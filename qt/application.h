#pragma once

#include <QApplication>

#include "qt/edit_menu_texts.h"

namespace tallbrio {

class LocaleSource;

// The application object: its title comes from the executable's name, its icon is MAINICON,
// and a regional-settings announcement re-reads the formats from the user's default locale.
// The program has no command line: Qt is shown none, so none of its own options
// (-style, -geometry, -reverse …) can change the window.
class TApplication final : public QApplication {
    Q_OBJECT

public:
    explicit TApplication(LocaleSource& locale);

    // The title by the executable's name; it captions the error box, even when empty.
    static QString Title();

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
    bool followingPalette_ = false;
    EditMenuTexts editMenuTexts_;
};

} // namespace tallbrio
