#pragma once

#include <windows.h>

#include <array>
#include <string>

#include "core/calculator.h"
#include "win32/control_ids.h"

namespace tallbrio {

class Clock;

namespace win32 {

class TApplication;

// The calculator's one window, of window class TForm1: fifteen controls created from one
// table, the buttons bound to the calculator's operations, each control's own pointer
// movements and the timer bound to the status bar.
class TForm1 {
public:
    TForm1(TApplication& application, const Clock& clock);
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    HWND Handle() const { return handle_; }
    void Show(int showCommand);
    // Keys the window handles before the focused control sees them: Tab and Shift+Tab move
    // through the tab order, Enter presses a focused button.
    bool PreTranslate(const MSG& message);

private:
    static constexpr int kControlCount = 14;
    struct Control;
    static const Control kControls[kControlCount];
    static const Control* RowOf(int id);

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM w, LPARAM l);
    static LRESULT CALLBACK ControlProc(HWND control, UINT message, WPARAM w, LPARAM l, UINT_PTR id,
                                        DWORD_PTR self);
    LRESULT HandleMessage(UINT message, WPARAM w, LPARAM l);
    LRESULT HandleControlMessage(HWND control, int id, UINT message, WPARAM w, LPARAM l);

    void CreateFonts();
    void CreateControls();
    void PlaceStatusBar();
    HWND Item(int id) const;
    int Scaled(int pixels) const;

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();

    void Button1MouseMove();
    void Button2MouseMove();
    void Button3MouseMove();
    void Button4MouseMove();
    void Button5MouseMove();
    void Button6MouseMove();
    void Button7MouseMove();
    void Edit1MouseMove();
    void Edit2MouseMove();
    void Edit3MouseMove();
    void FormMouseMove();

    void Timer1Timer();

    template <class Operation> void Operate(Operation&& operation);
    TCalcDisplay ReadDisplay() const;
    void WriteDisplay(const TCalcDisplay* before, const TCalcDisplay& after);
    void SetCaption(int label, const std::string& caption);
    bool RadicalWritten(int label) const;
    static std::wstring ShownText(const std::string& caption);
    static std::string StoredText(HWND control);
    bool Edit3Visible() const;
    void ShowDescription(const char* text);
    void SetPanelText(int panel, const std::string& text);

    TApplication& application_;
    const Clock& clock_;
    HWND handle_ = nullptr;
    HFONT windowFont_ = nullptr;
    HFONT symbolFont_ = nullptr;       // Button7's
    HFONT label3SymbolFont_ = nullptr; // a copy of it for Label3 in square-root mode
    int textHeight_ = 13;              // the window font's, measured; 13 at 96 DPI
    bool radicalStandsIn_ = false;     // the "Symbol" font has no radical at 0xD6
    std::array<std::string, 3> panels_;
    HWND lastFocus_ = nullptr;
    bool dragging_ = false;
};

} // namespace win32
} // namespace tallbrio
