#include "core/locale_source_posix.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iconv.h>
#include <langinfo.h>
#include <unistd.h>
#include <vector>

#include "core/time_format.h"
#include "core/windows1252.h"

namespace tallbrio {
namespace {

// The locale files come from the C library's search path, which LOCPATH (the user's own)
// can point anywhere: a value that does not end within this many bytes, or before the end of
// the memory that holds its file, is taken as missing rather than read on past it.
constexpr std::size_t kLongestValue = 256;

// The end of the memory mapping that holds `address`, as the kernel lists it; null where it
// cannot be told.
const char* MappingEnd(const char* address) {
    std::FILE* maps = std::fopen("/proc/self/maps", "re");
    if (maps == nullptr)
        return nullptr;
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    const char* end = nullptr;
    // Each line starts "low-high "; the rest of a long line comes in further pieces.
    std::array<char, 256> line{};
    bool lineStart = true;
    while (end == nullptr &&
           std::fgets(line.data(), static_cast<int>(line.size()), maps) != nullptr) {
        const std::size_t size = std::strlen(line.data());
        const bool wasStart = lineStart;
        lineStart = size > 0 && line[size - 1] == '\n';
        if (!wasStart)
            continue;
        const char* last = line.data() + size;
        std::uintptr_t low = 0;
        std::uintptr_t high = 0;
        const auto first = std::from_chars(line.data(), last, low, 16);
        if (first.ec != std::errc() || first.ptr == last || *first.ptr != '-')
            continue;
        if (std::from_chars(first.ptr + 1, last, high, 16).ec != std::errc())
            continue;
        if (low <= at && at < high)
            end = address + (high - at);
    }
    std::fclose(maps);
    return end;
}

} // namespace

std::optional<std::string> BoundedLocaleValue(const char* text) {
    if (text == nullptr)
        return std::nullopt;
    // Within the value's own page nothing can fault; only a value that runs on into the
    // next page needs to know where its mapping ends.
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::size_t inPage = page - (reinterpret_cast<std::uintptr_t>(text) % page);
    std::size_t bound = std::min(kLongestValue, inPage);
    std::size_t length = strnlen(text, bound);
    if (length == bound && bound < kLongestValue) {
        const char* end = MappingEnd(text);
        if (end != nullptr)
            bound = std::min(kLongestValue, static_cast<std::size_t>(end - text));
        length = strnlen(text, bound);
    }
    if (length == bound)
        return std::nullopt;
    return std::string(text, length);
}

namespace {

std::optional<std::string> Value(nl_item item, locale_t locale) {
    return BoundedLocaleValue(nl_langinfo_l(item, locale));
}

std::optional<std::string> Windows1252FromCodeset(const std::optional<std::string>& text,
                                                  const std::optional<std::string>& codeset) {
    if (!text || !codeset)
        return std::nullopt;
    // Most locales are UTF-8: read here, without loading a converter module into the
    // process for it.
    if (*codeset == "UTF-8")
        return Windows1252FromUtf8(*text);
    iconv_t converter = iconv_open("UTF-32LE", codeset->c_str());
    if (converter ==
        reinterpret_cast<iconv_t>(-1)) // NOLINT(performance-no-int-to-ptr): iconv's failure value
        return std::nullopt;
    std::string input = *text;
    std::vector<char> output((input.size() * 4) + 4);
    char* in = input.data();
    std::size_t inLeft = input.size();
    char* out = output.data();
    std::size_t outLeft = output.size();
    const std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    if (result == static_cast<std::size_t>(-1))
        return std::nullopt;
    std::u32string codePoints;
    for (const char* p = output.data(); p + 4 <= out; p += 4) {
        const auto* b = reinterpret_cast<const unsigned char*>(p);
        codePoints += static_cast<char32_t>(char32_t{b[0]} | char32_t{b[1]} << 8 |
                                            char32_t{b[2]} << 16 | char32_t{b[3]} << 24);
    }
    return Windows1252FromUtf32(codePoints);
}

std::optional<std::string> Flag(std::optional<bool> value) {
    if (!value)
        return std::nullopt;
    return *value ? "1" : "0";
}

} // namespace

std::optional<std::string> PosixLocaleSource::Lookup(LocaleItem item) const {
    return items_[static_cast<std::size_t>(item)];
}

void PosixLocaleSource::SelectUserDefault() {
    // Each category from its own locale; "" is the environment's. A user locale that is not
    // installed leaves a C program in the C locale; so here, category by category.
    const UserLocaleNames names = ChooseUserLocale(desktop_);
    auto category = [](int mask, const std::string& name, locale_t base) {
        locale_t locale = newlocale(mask, name.c_str(), base);
        return locale != nullptr ? locale : newlocale(mask, "C", base);
    };
    locale_t locale = category(LC_NUMERIC_MASK, names.numeric, nullptr);
    if (locale != nullptr)
        locale = category(LC_TIME_MASK, names.time, locale);
    items_ = {};
    if (locale == nullptr)
        return;

    // The numeric and time categories may name different locales with different codesets;
    // nl_langinfo_l reports CODESET from LC_CTYPE, so take each category's own.
    const std::optional<std::string> numericCodeset = Value(_NL_NUMERIC_CODESET, locale);
    const std::optional<std::string> timeCodeset = Value(_NL_TIME_CODESET, locale);
    auto item = [this](LocaleItem which) -> std::optional<std::string>& {
        return items_[static_cast<std::size_t>(which)];
    };
    item(LocaleItem::DecimalSeparator) =
        Windows1252FromCodeset(Value(RADIXCHAR, locale), numericCodeset);
    item(LocaleItem::MorningDesignator) =
        Windows1252FromCodeset(Value(AM_STR, locale), timeCodeset);
    item(LocaleItem::EveningDesignator) =
        Windows1252FromCodeset(Value(PM_STR, locale), timeCodeset);

    const TimeFormatTraits traits =
        ReadTimeFormat(Value(T_FMT, locale).value_or(""), Value(T_FMT_AMPM, locale).value_or(""));
    if (traits.separator)
        item(LocaleItem::TimeSeparator) = Windows1252FromCodeset(traits.separator, timeCodeset);
    item(LocaleItem::HourLeadingZero) = Flag(traits.hourLeadingZero);
    item(LocaleItem::TwentyFourHourClock) = Flag(traits.twentyFourHour);
    item(LocaleItem::DesignatorFirst) = Flag(traits.designatorFirst);
    freelocale(locale);
}

} // namespace tallbrio
