#pragma once

// The status line's Norwegian texts, which the form's rules write (form_description.h);
// Windows-1252 like every interface text.
namespace tallbrio::descriptions {

inline constexpr const char* Plus = "Addere";
inline constexpr const char* Minus = "Substrahere";
inline constexpr const char* Times = "Multiplisere";
inline constexpr const char* Divide = "Dividere";
inline constexpr const char* Compute = "Beregne";
inline constexpr const char* Clear = "Slette tall";
inline constexpr const char* SquareRoot = "Kvadratrot";
inline constexpr const char* FirstNumber = "Tall 1";
inline constexpr const char* FirstNumberRootMode = "Tall";
inline constexpr const char* SecondNumber = "Tall 2";
inline constexpr const char* Answer = "Svar";
inline constexpr const char* Surface = "";
inline constexpr const char* ClockCaption = "Klokka er n\xE5";

} // namespace tallbrio::descriptions
