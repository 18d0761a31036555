/*
 * Works out which locale names the desktop settings ask for, and which files hold those settings.
 * ReadKdeFormats turns configuration text into the key map that ChooseUserLocale consults when
 * GNOME names no region. GSettingsFiles only builds paths and does not check that they exist.
 */
#include "core/user_locale.h"

namespace tallbrio {
namespace {

// The result is a view into `text`, so it must not outlive it. Trimming '\r' lets files with CRLF
// line ends read the same.
std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// A missing key and an empty value look alike to the caller, so both lead to the next fallback.
std::string Lookup(const std::map<std::string, std::string>& keys, const char* key) {
    const auto found = keys.find(key);
    return found == keys.end() ? std::string() : found->second;
}

} // namespace

UserLocaleNames ChooseUserLocale(const DesktopFormats& desktop) {
    if (!desktop.gnomeRegion.empty())
        return {desktop.gnomeRegion, desktop.gnomeRegion};
    const std::string lang = Lookup(desktop.kdeFormats, "LANG");
    // With LANG=da_DK and LC_TIME=en_GB, numbers use da_DK and times en_GB. With neither key nor
    // LANG the name is empty.
    auto category = [&](const char* key) {
        const std::string value = Lookup(desktop.kdeFormats, key);
        return value.empty() ? lang : value;
    };
    return {category("LC_NUMERIC"), category("LC_TIME")};
}

std::map<std::string, std::string> ReadKdeFormats(std::string_view text) {
    std::map<std::string, std::string> keys;
    bool inFormats = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        // A last line without a newline is still read, and then ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[') {
            // Any other section header ends the section, and a repeated [Formats] resumes it.
            inFormats = line == "[Formats]";
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inFormats || equals == std::string_view::npos)
            continue;
        std::string_view key = Trimmed(line.substr(0, equals));
        // A key marked [$i] (immutable) or [$e] (expand) is still the key.
        if (const std::size_t mark = key.find('['); mark != std::string_view::npos)
            key = Trimmed(key.substr(0, mark));
        // The line splits at its first '=', so a value may contain more of them. A repeated key
        // keeps its last value.
        keys[std::string(key)] = std::string(Trimmed(line.substr(equals + 1)));
    }
    return keys;
}

std::vector<std::string> GSettingsFiles(std::string_view backend, std::string_view configDir,
                                        std::string_view runtimeDir,
                                        std::string_view dconfProfile) {
    auto in = [](std::string_view folder, std::string_view name) {
        return std::string(folder) + '/' + std::string(name);
    };
    if (backend == "memory" || backend == "null")
        return {};
    if (backend == "keyfile")
        return {in(configDir, "glib-2.0/settings/keyfile")};
    std::vector<std::string> files{in(configDir, "dconf/user"), in(runtimeDir, "dconf/profile")};
    // A profile that is not an absolute path adds no file.
    if (dconfProfile.starts_with('/'))
        files.emplace_back(dconfProfile);
    return files;
}

} // namespace tallbrio
