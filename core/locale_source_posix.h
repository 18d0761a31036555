#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "core/regional_formats.h"
#include "core/user_locale.h"

namespace tallbrio {

// A value as nl_langinfo hands it, from a locale file that may be hostile: up to its NUL,
// which must come within 256 bytes and within the memory mapping that holds the value;
// nothing otherwise, and nothing for null. Never reads past the mapping.
std::optional<std::string> BoundedLocaleValue(const char* text);

// Locale items from the C library's locale for the environment (LC_ALL, LC_NUMERIC,
// LC_TIME, LANG), read into a private locale object: the process-wide locale is never
// touched. Texts come converted from the locale's codeset; a value Windows-1252 cannot
// write is a failed lookup. Until the first SelectUserDefault every lookup fails.
class PosixLocaleSource final : public LocaleSource {
public:
    std::optional<std::string> Lookup(LocaleItem item) const override;
    // The user's default is the desktop's formats where it has set some (see
    // ChooseUserLocale), otherwise the environment's.
    void SelectUserDefault() override;
    void SetDesktopFormats(DesktopFormats desktop) { desktop_ = std::move(desktop); }

private:
    DesktopFormats desktop_;
    std::array<std::optional<std::string>, kLocaleItemCount> items_;
};

} // namespace tallbrio
