/*
 * Turns the answers of a LocaleSource into one TRegionalFormats value. Each lookup goes through a
 * helper that supplies the default, so one failed lookup does not disturb the other settings. The
 * source answers for whichever locale is selected, so ReadUserRegionalFormats has to select before
 * it reads.
 */
#include "core/regional_formats.h"

#include "core/number_text.h"

namespace tallbrio {
namespace {

char SingleCharacter(const LocaleSource& source, LocaleItem item, char fallback) {
    const auto value = source.Lookup(item);
    // Empty or longer text also gives the fallback, because the field holds a single byte.
    return value && value->size() == 1 ? value->front() : fallback;
}

std::string WholeText(const LocaleSource& source, LocaleItem item, const char* fallback) {
    // A designator that is found but empty stays empty.
    return source.Lookup(item).value_or(fallback);
}

std::int32_t Number(const LocaleSource& source, LocaleItem item) {
    return StrictInteger(source.Lookup(item).value_or("0"), 0);
}

} // namespace

TRegionalFormats ReadRegionalFormats(const LocaleSource& source) {
    TRegionalFormats formats;
    formats.DecimalMark = SingleCharacter(source, LocaleItem::DecimalSeparator, '.');
    formats.TimeMark = SingleCharacter(source, LocaleItem::TimeSeparator, ':');
    formats.AmText = WholeText(source, LocaleItem::MorningDesignator, "am");
    formats.PmText = WholeText(source, LocaleItem::EveningDesignator, "pm");

    const std::string hour = Number(source, LocaleItem::HourLeadingZero) != 0 ? "hh" : "h";
    std::string prefix;
    std::string suffix;
    if (Number(source, LocaleItem::TwentyFourHourClock) == 0) {
        if (Number(source, LocaleItem::DesignatorFirst) != 0)
            prefix = "AMPM ";
        else
            suffix = " AMPM";
    }
    // If all three integer lookups fail, this gives "h:mm:ss AMPM".
    formats.LongTimePattern = prefix + hour + ":mm:ss" + suffix;
    return formats;
}

TRegionalFormats ReadUserRegionalFormats(LocaleSource& source) {
    source.SelectUserDefault();
    return ReadRegionalFormats(source);
}

} // namespace tallbrio
