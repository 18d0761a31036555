/*
 * Converts between Windows-1252 bytes and Qt's UTF-16 strings, one byte per character.
 */
#include "qt/qt_text.h"

#include "core/calculator.h"
#include "core/windows1252.h"

namespace tallbrio {

QString FromWindows1252(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    // Unsigned first: 0xF8 must arrive as 248, not -8.
    for (const char byte : bytes)
        text +=
            QChar(static_cast<char16_t>(Windows1252ToUnicode(static_cast<unsigned char>(byte))));
    return text;
}

QString ShownText(std::string_view caption) {
    QString text = FromWindows1252(caption);
    // Each byte became one UTF-16 unit, so i fits both strings.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (caption[static_cast<std::size_t>(i)] == RootSign.front())
            text[i] = QChar(0x221A);
    }
    return text;
}

std::string ToWindows1252WithQuestionMarks(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    // By code point, a surrogate pair gives one "?", not two.
    for (const char32_t codePoint : text.toUcs4())
        bytes += UnicodeToWindows1252(codePoint).value_or('?');
    return bytes;
}

} // namespace tallbrio
