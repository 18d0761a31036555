#pragma once

#include <optional>
#include <string>

#include "core/regional_formats.h"

namespace tallbrio {

// Locale items from Windows' regional settings: GetLocaleInfoA on the thread's locale
// (GetThreadLocale), read at each lookup, in the ANSI code page. Selecting the user's
// default sets the thread locale to LOCALE_USER_DEFAULT, so user overrides of the formats
// are seen too.
class Win32LocaleSource final : public LocaleSource {
public:
    std::optional<std::string> Lookup(LocaleItem item) const override;
    void SelectUserDefault() override;
};

} // namespace tallbrio
