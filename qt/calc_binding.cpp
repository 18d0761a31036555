#include "qt/calc_binding.h"

#include "qt/caption_label.h"
#include "qt/qt_text.h"
#include "qt/single_line_edit.h"
#include "qt/ui_TForm1.h"

namespace tallbrio {

TCalcDisplay CalcBinding::Read() const {
    TCalcDisplay display;
    display.Edit1 = ToWindows1252WithQuestionMarks(c_.Edit1->text());
    display.Edit2 = ToWindows1252WithQuestionMarks(c_.Edit2->text());
    display.Edit3 = ToWindows1252WithQuestionMarks(c_.Edit3->text());
    display.Edit3Visible = Edit3Visible();
    display.Label1 = c_.Label1->Caption();
    display.Label2 = c_.Label2->Caption();
    display.Label2Visible = !c_.Label2->isHidden();
    display.Label3 = c_.Label3->Caption();
    display.Label3SymbolFont = c_.Label3->SymbolFont();
    return display;
}

void CalcBinding::WriteFields(const TCalcDisplay* before, const TCalcDisplay& after) const {
    auto changed = [before, &after](auto field) {
        return before == nullptr || before->*field != after.*field;
    };
    if (changed(&TCalcDisplay::Edit1))
        c_.Edit1->SetText(FromWindows1252(after.Edit1));
    if (changed(&TCalcDisplay::Edit2))
        c_.Edit2->SetText(FromWindows1252(after.Edit2));
    if (changed(&TCalcDisplay::Edit3))
        c_.Edit3->SetText(FromWindows1252(after.Edit3));
    if (changed(&TCalcDisplay::Edit3Visible))
        c_.Edit3->setHidden(!after.Edit3Visible);
    if (changed(&TCalcDisplay::Label1))
        c_.Label1->SetCaption(after.Label1);
    if (changed(&TCalcDisplay::Label2))
        c_.Label2->SetCaption(after.Label2);
    if (changed(&TCalcDisplay::Label2Visible))
        c_.Label2->setHidden(!after.Label2Visible);
    if (changed(&TCalcDisplay::Label3SymbolFont)) // Button7 lends its font to the root sign
        c_.Label3->SetSymbolFont(after.Label3SymbolFont, c_.Button7->font());
    if (changed(&TCalcDisplay::Label3))
        c_.Label3->SetCaption(after.Label3);
}

bool CalcBinding::Edit3Visible() const {
    return !c_.Edit3->isHidden();
}

} // namespace tallbrio
