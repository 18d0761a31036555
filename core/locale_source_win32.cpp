/*
 * Answers locale lookups straight from Windows, caching nothing: an item is mapped to its Windows
 * constant, then its text is measured and fetched.
 */
#include "core/locale_source_win32.h"

#include <windows.h>

namespace tallbrio {
namespace {

LCTYPE ItemType(LocaleItem item) {
    switch (item) {
    case LocaleItem::DecimalSeparator:
        return LOCALE_SDECIMAL;
    case LocaleItem::TimeSeparator:
        return LOCALE_STIME;
    case LocaleItem::MorningDesignator:
        return LOCALE_S1159;
    case LocaleItem::EveningDesignator:
        return LOCALE_S2359;
    case LocaleItem::HourLeadingZero:
        return LOCALE_ITLZERO;
    case LocaleItem::TwentyFourHourClock:
        return LOCALE_ITIME;
    case LocaleItem::DesignatorFirst:
        return LOCALE_ITIMEMARKPOSN;
    }
    return 0;
}

} // namespace

std::optional<std::string> Win32LocaleSource::Lookup(LocaleItem item) const {
    const LCID locale = GetThreadLocale();
    const LCTYPE type = ItemType(item);
    // The length includes the terminating NUL; 0 is a failed lookup.
    const int length = GetLocaleInfoA(locale, type, nullptr, 0);
    if (length <= 0)
        return std::nullopt;
    std::string value(static_cast<std::size_t>(length), '\0');
    // The setting can change between the two calls; a different length then fails the lookup.
    if (GetLocaleInfoA(locale, type, value.data(), length) != length)
        return std::nullopt;
    // Drops the NUL: "," is reported as length 2 and becomes one character.
    value.resize(static_cast<std::size_t>(length - 1));
    return value;
}

// Affects the calling thread only, so it must run on the thread that does the lookups.
void Win32LocaleSource::SelectUserDefault() {
    SetThreadLocale(LOCALE_USER_DEFAULT);
}

} // namespace tallbrio
