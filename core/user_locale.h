#pragma once

#include <map>
#include <string>
#include <string_view>

namespace tallbrio {

// What the desktop says of the user's formats, where it keeps them: GNOME's `region` key of
// org.gnome.system.locale (empty: "as the language"), and the keys of KDE Plasma's
// [Formats] section in plasma-localerc (LANG, LC_NUMERIC, LC_TIME …).
struct DesktopFormats {
    std::string gnomeRegion;
    std::map<std::string, std::string> kdeFormats;

    bool operator==(const DesktopFormats&) const = default;
};

// The locale to read each of the two categories from; an empty name means the environment
// (LC_ALL, then LC_NUMERIC or LC_TIME, then LANG), as the C library reads it.
struct UserLocaleNames {
    std::string numeric;
    std::string time;

    bool operator==(const UserLocaleNames&) const = default;
};

// The desktop's current formats where it has set some (GNOME's region, else KDE's key for
// the category, else KDE's LANG), otherwise the environment.
UserLocaleNames ChooseUserLocale(const DesktopFormats& desktop);

// The [Formats] section of a plasma-localerc text: its keys and values, as KDE's
// configuration files write them.
std::map<std::string, std::string> ReadKdeFormats(std::string_view text);

} // namespace tallbrio
