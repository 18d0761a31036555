#pragma once

#include <QList>
#include <QString>
#include <string>
#include <string_view>

namespace tallbrio {

// The core's Windows-1252 bytes at the window's Unicode boundary.
QString FromWindows1252(std::string_view bytes);

// A caption's bytes as written on screen: the root sign's byte, which is a radical only in
// the symbol font's drawing, as U+221A.
QString ShownText(std::string_view caption);

// A character Windows-1252 cannot write becomes "?", which reads as no digit.
std::string ToWindows1252WithQuestionMarks(const QString& text);

} // namespace tallbrio
