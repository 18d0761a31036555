#pragma once

#include <windows.h>

namespace tallbrio::win32 {

// The window's fonts at one density: "MS Sans Serif" at 8 points for the window, "Symbol" at
// the same height for the root sign, or a stand-in where "Symbol" has none, and the
// system's status-bar font. Positions and sizes follow the measured text height.
class TFormFonts {
public:
    explicit TFormFonts(int dpi);
    ~TFormFonts();
    TFormFonts(const TFormFonts&) = delete;
    TFormFonts& operator=(const TFormFonts&) = delete;
    // The fonts of another density taken over, this one's handed to `other`, which deletes
    // them once no control uses them.
    void Swap(TFormFonts& other) noexcept;

    int Dpi() const { return dpi_; }

    HFONT Window() const { return window_; }
    HFONT Button7() const { return symbol_; }
    // A copy of Button7's font, for Label3 in square-root mode.
    HFONT Label3Symbol() const { return label3Symbol_; }
    // The "Symbol" font has no radical at 0xD6: the root sign is written as U+221A.
    bool RadicalStandsIn() const { return radicalStandsIn_; }
    // The "Symbol" font made and looked into for the radical: Button7's, unless it stands in.
    HFONT CheckedSymbol() const { return checkedSymbol_ != nullptr ? checkedSymbol_ : symbol_; }
    // Null where the status bar keeps the font it made itself (dpi.h).
    HFONT StatusBar() const { return statusBar_; }

    // A length of the layout at 96 DPI, at this density.
    int Scaled(int pixels) const { return MulDiv(pixels, textHeight_, 13); }

private:
    int dpi_;
    HFONT window_ = nullptr;
    HFONT symbol_ = nullptr;
    HFONT label3Symbol_ = nullptr;
    // The "Symbol" font a stand-in took the place of.
    HFONT checkedSymbol_ = nullptr;
    HFONT statusBar_ = nullptr;
    int textHeight_ = 13; // the window font's, measured; 13 at 96 DPI
    bool radicalStandsIn_ = false;
};

} // namespace tallbrio::win32
