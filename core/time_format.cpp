/*
 * Derives clock traits from a strftime format. The format is cut into tokens, composite
 * conversions are replaced by their parts, and the first hour conversion in the result decides the
 * traits. Without an hour conversion every trait stays empty, so a caller can tell "not stated"
 * from false.
 */
#include "core/time_format.h"

#include <string_view>
#include <vector>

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
        // Neighbouring literal bytes share one token, so a separator of several bytes is still a
        // single token between hour and minutes.
        if (tokens.empty() || tokens.back().conversion)
            tokens.push_back({});
        tokens.back().literal += c;
    };
    for (std::size_t i = 0; i < format.size(); ++i) {
        // A '%' that ends the format has no conversion to start and is kept as a literal.
        if (format[i] != '%' || i + 1 >= format.size()) {
            addLiteral(format[i]);
            continue;
        }
        FormatToken token;
        token.conversion = true;
        std::size_t j = i + 1;
        while (j < format.size() &&
               std::string_view("-_0^#").find(format[j]) != std::string_view::npos)
            token.flag = format[j++];
        // Width digits and the E and O modifiers are skipped without being recorded: "%_2OH"
        // yields flag '_' and letter 'H'.
        while (j < format.size() && format[j] >= '0' && format[j] <= '9')
            ++j;
        if (j < format.size() && (format[j] == 'E' || format[j] == 'O'))
            ++j;
        // A conversion cut off before its letter, such as a final "%-", yields no token.
        if (j >= format.size())
            break;
        token.letter = format[j];
        i = j;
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
        if (expansion.empty()) {
            out.push_back(token);
            continue;
        }
        // Expansion goes one level deep. A "%r" inside `ampmFormat` stays an ordinary token, so it
        // cannot recurse.
        for (const FormatToken& inner : Tokenize(expansion))
            out.push_back(inner);
    }
    return out;
}

bool IsHour(const FormatToken& token) {
    return token.conversion &&
           std::string_view("HkIl").find(token.letter) != std::string_view::npos;
}

} // namespace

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
        // "%I" has a leading zero; "%-I", "%_I" and the space-padded "%l" do not.
        traits.hourLeadingZero =
            (token.letter == 'H' || token.letter == 'I') && token.flag != '-' && token.flag != '_';
        // Only a designator before the hour counts: "%p %I:%M" gives true, "%I:%M %p" false.
        traits.designatorFirst = designatorSeen;
        // The time mark is the literal text between the hour and the minutes.
        if (i + 2 < tokens.size() && !tokens[i + 1].conversion && tokens[i + 2].conversion &&
            tokens[i + 2].letter == 'M')
            traits.separator = tokens[i + 1].literal;
        break;
    }
    return traits;
}

} // namespace tallbrio
