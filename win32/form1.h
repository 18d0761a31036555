#pragma once

#include <windows.h>

#include "core/calculator.h"
#include "win32/calc_binding.h"
#include "win32/control_ids.h"
#include "win32/fonts.h"
#include "win32/status_line.h"

namespace tallbrio {

class Clock;

namespace win32 {

class TApplication;

// The calculator's one window, of window class TForm1: fourteen controls created from one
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
    // Keys the window handles before the focused control sees them (keyboard_navigation.h).
    bool PreTranslate(const MSG& message);

private:
    struct Control;
    static const Control kControls[];
    static const Control* RowOf(int id);

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM w, LPARAM l);
    static LRESULT CALLBACK ControlProc(HWND control, UINT message, WPARAM w, LPARAM l, UINT_PTR id,
                                        DWORD_PTR self);
    LRESULT HandleMessage(UINT message, WPARAM w, LPARAM l);
    LRESULT HandleControlMessage(HWND control, int id, UINT message, WPARAM w, LPARAM l);

    void CreateControls();
    HWND Item(int id) const { return GetDlgItem(handle_, id); }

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
    void ShowDescription(const char* text);

    TApplication& application_;
    const Clock& clock_;
    HWND handle_ = nullptr;
    TFormFonts fonts_;
    CalcBinding binding_{handle_, fonts_};
    StatusLine status_{fonts_};
    HWND lastFocus_ = nullptr;
};

} // namespace win32
} // namespace tallbrio
