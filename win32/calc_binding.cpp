#include "win32/calc_binding.h"

#include "win32/caption_label.h"
#include "win32/control_ids.h"
#include "win32/fonts.h"
#include "win32/win32_text.h"

namespace tallbrio::win32 {
namespace {

bool Shown(HWND window) {
    return (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

HFONT FontOf(HWND control) {
    return reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
}

} // namespace

TCalcDisplay CalcBinding::Read() const {
    TCalcDisplay display;
    display.Edit1 = WindowText(Item(kEdit1));
    display.Edit2 = WindowText(Item(kEdit2));
    display.Edit3 = WindowText(Item(kEdit3));
    display.Edit3Visible = Edit3Visible();
    display.Label1 = WindowText(Item(kLabel1));
    display.Label2 = WindowText(Item(kLabel2));
    display.Label2Visible = Shown(Item(kLabel2));
    display.Label3SymbolFont = FontOf(Item(kLabel3)) == fonts_.Label3Symbol();
    display.Label3 = RadicalWritten() ? StoredText(Item(kLabel3)) : WindowText(Item(kLabel3));
    return display;
}

void CalcBinding::Write(const TCalcDisplay& before, const TCalcDisplay& after) const {
    auto changed = [&before, &after](auto field) { return before.*field != after.*field; };
    if (changed(&TCalcDisplay::Edit1))
        SetWindowTextA(Item(kEdit1), after.Edit1.c_str());
    if (changed(&TCalcDisplay::Edit2))
        SetWindowTextA(Item(kEdit2), after.Edit2.c_str());
    if (changed(&TCalcDisplay::Edit3))
        SetWindowTextA(Item(kEdit3), after.Edit3.c_str());
    if (changed(&TCalcDisplay::Edit3Visible))
        ShowWindow(Item(kEdit3), after.Edit3Visible ? SW_SHOWNA : SW_HIDE);
    if (changed(&TCalcDisplay::Label1))
        SetLabelCaption(kLabel1, after.Label1);
    if (changed(&TCalcDisplay::Label2))
        SetLabelCaption(kLabel2, after.Label2);
    if (changed(&TCalcDisplay::Label2Visible))
        ShowWindow(Item(kLabel2), after.Label2Visible ? SW_SHOWNA : SW_HIDE);
    if (changed(&TCalcDisplay::Label3SymbolFont)) { // a copy of Button7's font
        const HFONT font = after.Label3SymbolFont ? fonts_.Label3Symbol() : fonts_.Window();
        SendMessageA(Item(kLabel3), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        SetLabelCaption(kLabel3, after.Label3);
    }
    if (changed(&TCalcDisplay::Label3))
        SetLabelCaption(kLabel3, after.Label3);
}

bool CalcBinding::Edit3Visible() const {
    return Shown(Item(kEdit3));
}

bool CalcBinding::RadicalWritten() const {
    return fonts_.RadicalStandsIn() && FontOf(Item(kLabel3)) == fonts_.Label3Symbol();
}

void CalcBinding::SetLabelCaption(int label, const std::string& caption) const {
    SetCaption(Item(label), caption, label == kLabel3 && RadicalWritten());
}

} // namespace tallbrio::win32
