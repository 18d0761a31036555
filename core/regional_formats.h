#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace tallbrio {

// The locale-derived texts that results and the clock need. Texts are Windows-1252.
struct TRegionalFormats {
    char DecimalMark = '.';
    char TimeMark = ':';
    std::string AmText = "am";
    std::string PmText = "pm";
    std::string LongTimePattern = "h:mm:ss AMPM";

    bool operator==(const TRegionalFormats&) const = default;
};

// The locale values the formats are built from.
enum class LocaleItem {
    DecimalSeparator,    // one character expected
    TimeSeparator,       // one character expected
    MorningDesignator,   // text, may be empty
    EveningDesignator,   // text, may be empty
    HourLeadingZero,     // integer text: non-zero means "hh"
    TwentyFourHourClock, // integer text: 0 means a 12-hour clock
    DesignatorFirst,     // integer text: non-zero puts the designator before the time
};
inline constexpr std::size_t kLocaleItemCount =
    static_cast<std::size_t>(LocaleItem::DesignatorFirst) + 1;

// Answers locale items for the locale currently selected; an empty optional is a failed
// lookup. Values are Windows-1252 text.
class LocaleSource {
public:
    virtual ~LocaleSource() = default;
    virtual std::optional<std::string> Lookup(LocaleItem item) const = 0;
    // Selects the user's current default locale for later lookups.
    virtual void SelectUserDefault() = 0;
};

// Builds a whole set of formats from the source's current locale. Never fails: each failed
// lookup falls back to its default.
TRegionalFormats ReadRegionalFormats(const LocaleSource& source);

// At start-up and on every settings announcement: the user's default locale selected in
// `source`, and the formats read from it anew.
TRegionalFormats ReadUserRegionalFormats(LocaleSource& source);

} // namespace tallbrio
