/*
 * Reads the user's numeric and time locale through glibc and keeps the results as Windows-1252
 * text. SelectUserDefault fills items_, and Lookup only returns what the last selection stored
 * there. The clock's traits aren't available as separate locale fields, so ReadTimeFormat derives
 * them from the strftime format, which is first split into tokens and freed of composite
 * conversions. An item that can't be read or converted stays empty.
 */
#include "core/c_locale_source.h"

#include <cerrno>
#include <clocale>
#include <iconv.h>
#include <langinfo.h>
#include <vector>

#include "core/windows1252.h"

namespace tallbrio {
namespace {

// One piece of a strftime format: a conversion such as "%-I" or a run of literal bytes.
struct FormatToken {
    bool conversion = false;
    char flag = 0;   // '-', '_', '0', '^' or '#'; 0 when none
    char letter = 0; // the conversion letter
    std::string literal;
};

std::vector<FormatToken> Tokenize(const std::string& format) {
    std::vector<FormatToken> tokens;
    auto addLiteral = [&tokens](char c) {
        if (tokens.empty() || tokens.back().conversion)
            tokens.push_back({});
        tokens.back().literal += c;
    };
    for (std::size_t i = 0; i < format.size(); ++i) {
        // A lone "%" at the very end has no letter to go with it and is kept as literal text.
        if (format[i] != '%' || i + 1 >= format.size()) {
            addLiteral(format[i]);
            continue;
        }
        FormatToken token;
        token.conversion = true;
        std::size_t j = i + 1;
        // Of several flags the last one counts. A leading 0 is taken here as a flag, so "%02H"
        // yields flag '0' and the 2 is skipped as a width.
        while (j < format.size() &&
               std::string_view("-_0^#").find(format[j]) != std::string_view::npos)
            token.flag = format[j++];
        while (j < format.size() && format[j] >= '0' && format[j] <= '9')
            ++j;
        if (j < format.size() && (format[j] == 'E' || format[j] == 'O'))
            ++j;
        // The format ended inside a conversion, as in "%H:%-". The unfinished piece is dropped and
        // the tokens before it stand.
        if (j >= format.size())
            break;
        token.letter = format[j];
        i = j;
        // "%%" joins the surrounding literal, so it can't split a separator in two.
        if (token.letter == '%')
            addLiteral('%');
        else
            tokens.push_back(token);
    }
    return tokens;
}

// Replaces the composite conversions by what they stand for, as glibc's strftime does.
std::vector<FormatToken> Expand(const std::string& timeFormat, const std::string& ampmFormat) {
    std::vector<FormatToken> out;
    for (const FormatToken& token : Tokenize(timeFormat)) {
        std::string expansion;
        if (token.conversion && token.letter == 'T')
            expansion = "%H:%M:%S";
        else if (token.conversion && token.letter == 'R')
            expansion = "%H:%M";
        else if (token.conversion && token.letter == 'r')
            expansion = ampmFormat.empty() ? "%I:%M:%S %p" : ampmFormat;
        // An empty expansion marks a token that isn't composite and passes through unchanged.
        if (expansion.empty()) {
            out.push_back(token);
            continue;
        }
        for (const FormatToken& inner : Tokenize(expansion))
            out.push_back(inner);
    }
    return out;
}

bool IsHour(const FormatToken& token) {
    return token.conversion &&
           std::string_view("HkIl").find(token.letter) != std::string_view::npos;
}

// Gives nullopt for a null argument, a codeset iconv doesn't know, or text it can't convert
// completely.
std::optional<std::string> ToWindows1252(const char* text, const char* codeset) {
    if (text == nullptr || codeset == nullptr)
        return std::nullopt;
    // Naming the byte order keeps iconv from writing a byte order mark ahead of the text.
    iconv_t converter = iconv_open("UTF-32LE", codeset);
    if (converter ==
        reinterpret_cast<iconv_t>(-1)) // NOLINT(performance-no-int-to-ptr): iconv's failure value
        return std::nullopt;
    std::string input(text);
    std::vector<char> output(input.size() * 4 + 4);
    char* in = input.data();
    std::size_t inLeft = input.size();
    char* out = output.data();
    std::size_t outLeft = output.size();
    const std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    if (result == static_cast<std::size_t>(-1))
        return std::nullopt;
    std::u32string codePoints;
    // iconv has moved `out` to the end of what it wrote, so the loop stops there and not at the
    // buffer's end. Joining the bytes by hand makes the result independent of the machine's byte
    // order: 2C 00 00 00 becomes U+002C.
    for (const char* p = output.data(); p + 4 <= out; p += 4) {
        const auto* b = reinterpret_cast<const unsigned char*>(p);
        codePoints += static_cast<char32_t>(char32_t{b[0]} | char32_t{b[1]} << 8 |
                                            char32_t{b[2]} << 16 | char32_t{b[3]} << 24);
    }
    return Windows1252FromUtf32(codePoints);
}

// Keeps an unknown trait apart from a false one: nullopt stays nullopt, while false becomes "0".
std::optional<std::string> Flag(std::optional<bool> value) {
    if (!value)
        return std::nullopt;
    return *value ? "1" : "0";
}

} // namespace

// The first hour conversion decides everything. "%H:%M:%S" gives a 24-hour clock, a leading zero
// and the separator ":"; "%p %-I.%M" gives a 12-hour clock, no leading zero, the designator first
// and the separator ".".
TimeFormatTraits ReadTimeFormat(const std::string& timeFormat, const std::string& ampmFormat) {
    const std::vector<FormatToken> tokens = Expand(timeFormat, ampmFormat);
    TimeFormatTraits traits;
    bool designatorSeen = false;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const FormatToken& token = tokens[i];
        if (token.conversion && (token.letter == 'p' || token.letter == 'P'))
            designatorSeen = true;
        if (!IsHour(token))
            continue;
        traits.twentyFourHour = token.letter == 'H' || token.letter == 'k';
        // k and l pad with a space, and the flags '-' and '_' take the zero away from H and I.
        traits.hourLeadingZero =
            (token.letter == 'H' || token.letter == 'I') && token.flag != '-' && token.flag != '_';
        // True only if AM/PM came before this hour, since the loop stops here and never looks at
        // what follows.
        traits.designatorFirst = designatorSeen;
        // The time mark is the literal text between the hour and the minutes.
        if (i + 2 < tokens.size() && !tokens[i + 1].conversion && tokens[i + 2].conversion &&
            tokens[i + 2].letter == 'M')
            traits.separator = tokens[i + 1].literal;
        break;
    }
    return traits;
}

std::optional<std::string> CLocaleSource::Lookup(LocaleItem item) const {
    return items_[static_cast<std::size_t>(item)];
}

void CLocaleSource::SelectUserDefault() {
    constexpr int kMask = LC_NUMERIC_MASK | LC_TIME_MASK;
    // A user locale that is not installed leaves a C program in the C locale; so here.
    locale_t locale = newlocale(kMask, "", nullptr);
    if (locale == nullptr)
        locale = newlocale(kMask, "C", nullptr);
    // Clears the previous selection first, so a failure below can't leave old values behind.
    items_ = {};
    if (locale == nullptr)
        return;

    // The numeric and time categories may name different locales with different codesets;
    // nl_langinfo_l reports CODESET from LC_CTYPE, so take each category's own.
    const std::string numericCodeset = nl_langinfo_l(_NL_NUMERIC_CODESET, locale);
    const std::string timeCodeset = nl_langinfo_l(_NL_TIME_CODESET, locale);
    auto item = [this](LocaleItem which) -> std::optional<std::string>& {
        return items_[static_cast<std::size_t>(which)];
    };
    item(LocaleItem::DecimalSeparator) =
        ToWindows1252(nl_langinfo_l(RADIXCHAR, locale), numericCodeset.c_str());
    item(LocaleItem::MorningDesignator) =
        ToWindows1252(nl_langinfo_l(AM_STR, locale), timeCodeset.c_str());
    item(LocaleItem::EveningDesignator) =
        ToWindows1252(nl_langinfo_l(PM_STR, locale), timeCodeset.c_str());

    const TimeFormatTraits traits =
        ReadTimeFormat(nl_langinfo_l(T_FMT, locale), nl_langinfo_l(T_FMT_AMPM, locale));
    // With no literal between hour and minutes the item keeps the empty state set above.
    if (traits.separator)
        item(LocaleItem::TimeSeparator) =
            ToWindows1252(traits.separator->c_str(), timeCodeset.c_str());
    item(LocaleItem::HourLeadingZero) = Flag(traits.hourLeadingZero);
    item(LocaleItem::TwentyFourHourClock) = Flag(traits.twentyFourHour);
    item(LocaleItem::DesignatorFirst) = Flag(traits.designatorFirst);
    // Comes last because the strings from nl_langinfo_l belong to the locale object.
    freelocale(locale);
}

} // namespace tallbrio
