#include "win32/fonts.h"

#include <utility>

#include "core/calculator.h"
#include "win32/dpi.h"

namespace tallbrio::win32 {

TFormFonts::TFormFonts(int dpi) : dpi_(dpi), statusBar_(CreateStatusBarFont(dpi)) {
    HDC screen = GetDC(nullptr);
    const int height = -MulDiv(8, dpi, 72);
    auto font = [height](BYTE charset, const char* face, DWORD quality = DEFAULT_QUALITY) {
        return CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, charset,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, quality,
                           DEFAULT_PITCH | FF_DONTCARE, face);
    };
    window_ = font(DEFAULT_CHARSET, "MS Sans Serif");
    symbol_ = font(SYMBOL_CHARSET, "Symbol");
    // A "Symbol" font without the radical at byte 0xD6 (Wine's has none) is no symbol font:
    // the radical sign is then written as itself, U+221A, in the window's font, or in the
    // first of the system's sans-serif faces that has it.
    HGDIOBJ previous = SelectObject(screen, symbol_);
    WORD glyph = 0;
    GetGlyphIndicesA(screen, RootSign.c_str(), 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS);
    radicalStandsIn_ = glyph == 0xFFFF;
    SelectObject(screen, previous);
    // The stand-in is drawn as the captions beside it are, in whole black pixels rather than
    // smoothed grey, and only in a face that is there by its own name: a face the system
    // substitutes (Wine hands "Microsoft Sans Serif" to whatever the desktop has) draws the
    // sign lighter and higher than the captions.
    auto radicalFont = [&] {
        for (const char* face : {"MS Sans Serif", "Microsoft Sans Serif", "Tahoma"}) {
            HFONT candidate = font(DEFAULT_CHARSET, face, NONANTIALIASED_QUALITY);
            HGDIOBJ was = SelectObject(screen, candidate);
            WORD radical = 0;
            GetGlyphIndicesW(screen, L"\x221A", 1, &radical, GGI_MARK_NONEXISTING_GLYPHS);
            char shown[LF_FACESIZE] = {};
            GetTextFaceA(screen, LF_FACESIZE, shown);
            SelectObject(screen, was);
            if (radical != 0xFFFF && lstrcmpiA(shown, face) == 0)
                return candidate;
            DeleteObject(candidate);
        }
        return font(DEFAULT_CHARSET, "MS Sans Serif");
    };
    if (radicalStandsIn_) {
        checkedSymbol_ = symbol_; // kept: the font that was asked for and found wanting
        symbol_ = radicalFont();
    }
    label3Symbol_ = radicalStandsIn_ ? radicalFont() : font(SYMBOL_CHARSET, "Symbol");
    previous = SelectObject(screen, window_);
    TEXTMETRICA metrics{};
    if (GetTextMetricsA(screen, &metrics) != FALSE)
        textHeight_ = metrics.tmHeight;
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
}

TFormFonts::~TFormFonts() {
    DeleteObject(window_);
    DeleteObject(symbol_);
    DeleteObject(label3Symbol_);
    if (checkedSymbol_ != nullptr)
        DeleteObject(checkedSymbol_);
    if (statusBar_ != nullptr)
        DeleteObject(statusBar_);
}

void TFormFonts::Swap(TFormFonts& other) noexcept {
    std::swap(dpi_, other.dpi_);
    std::swap(window_, other.window_);
    std::swap(symbol_, other.symbol_);
    std::swap(label3Symbol_, other.label3Symbol_);
    std::swap(checkedSymbol_, other.checkedSymbol_);
    std::swap(statusBar_, other.statusBar_);
    std::swap(textHeight_, other.textHeight_);
    std::swap(radicalStandsIn_, other.radicalStandsIn_);
}

} // namespace tallbrio::win32
