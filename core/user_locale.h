#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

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

// The user's own files that GSettings opens before it answers, for the backend that
// GSETTINGS_BACKEND names (empty: none named): the dconf backend's database and runtime
// profile, or the keyfile backend's file. `configDir` and `runtimeDir` are GLib's user
// configuration and runtime folders; `dconfProfile` is DCONF_PROFILE, which names a file when
// it is an absolute path. GLib falls back to dconf for a backend it does not know; the
// memory and null backends open nothing.
std::vector<std::string> GSettingsFiles(std::string_view backend, std::string_view configDir,
                                        std::string_view runtimeDir, std::string_view dconfProfile);

} // namespace tallbrio
