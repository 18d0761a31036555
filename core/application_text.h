#pragma once

#include <string>
#include <string_view>

namespace tallbrio {

// The application title from the executable's file name (any directory is dropped): cut at
// the first ".", every character after the first lower-cased. Windows-1252 text.
std::string ApplicationTitle(std::string_view executablePath);

// A failure's message as the error box shows it: a final "." added unless the text is empty
// or already ends in a character at or below "." in byte order.
std::string ErrorBoxText(std::string_view message);

} // namespace tallbrio
