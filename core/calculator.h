#pragma once

#include <stdexcept>
#include <string>

#include "core/regional_formats.h"

namespace tallbrio {

// The root sign's single Windows-1252 byte, the caption of the square-root button.
inline const std::string RootSign = "\xD6";

// Everything the calculator knows is what the window shows: one field per shown text
// or visibility. Square-root mode is Label3 == RootSign with Edit3 and Label2 hidden.
struct TCalcDisplay {
    std::string Edit1;
    std::string Edit2;
    std::string Edit3;
    bool Edit3Visible = true;
    std::string Label1;
    std::string Label2 = "=";
    bool Label2Visible = true;
    std::string Label3;
    bool Label3SymbolFont = false;

    bool operator==(const TCalcDisplay&) const = default;
};

class EMathError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("Floating point division by zero") {}
};

class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("Invalid floating point operation") {}
};

void Button1Click(TCalcDisplay& display); // "+"
void Button2Click(TCalcDisplay& display); // "-"
void Button3Click(TCalcDisplay& display); // "*"
void Button6Click(TCalcDisplay& display); // "/"
void Button7Click(TCalcDisplay& display); // square root mode
void Button4Click(TCalcDisplay& display); // "C"

// "Beregn": computes from the texts as they stand. Throws EZeroDivide or EInvalidOp; the
// changes made before the failing step stay in `display`.
void Button5Click(TCalcDisplay& display, const TRegionalFormats& formats);

} // namespace tallbrio
