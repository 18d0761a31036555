#pragma once

#include <windows.h>

#include <array>

#include "core/form_description.h"
#include "win32/accessibility.h"
#include "win32/calc_binding.h"
#include "win32/fonts.h"
#include "win32/status_line.h"

namespace tallbrio {

class Clock;

namespace win32 {

class TApplication;

// The calculator's one window, of window class TForm1: its controls created from the form
// description, each handler handing its event to the description's rules, which read and
// write the controls through the binding. The formats are the application's, read when used.
class TForm1 {
public:
    TForm1(TApplication& application, const Clock& clock);
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    HWND Handle() const { return handle_; }
    const TFormFonts& Fonts() const { return fonts_; }
    void Show(int showCommand);
    // Keys the window handles before the focused control sees them (keyboard_navigation.h).
    bool PreTranslate(const MSG& message);

private:
    struct Handlers;
    static const Handlers kHandlers[];
    static const Handlers* HandlersOf(int id);

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM w, LPARAM l);
    // Every control's messages pass here first, then go on to its class's own procedure.
    static LRESULT CALLBACK ControlProc(HWND control, UINT message, WPARAM w, LPARAM l);
    LRESULT HandleMessage(UINT message, WPARAM w, LPARAM l);
    LRESULT HandleControlMessage(HWND control, int id, UINT message, WPARAM w, LPARAM l);

    void CreateControls();
    HWND CreateControl(const ControlDescription& c);
    HWND Item(Control control) const;
    // Every control placed from the description at the fonts' text height, the labels sized
    // to their captions in the fonts they have, and the status bar laid out: at creation
    // and at each change of density.
    void LayOut();
    // The window at another density: fonts made for it and handed to the controls, laid out
    // again, in the frame `suggested` (Windows' choice) or else one around the layout's
    // client area. Texts, selections, captions and the mode stay as they are.
    void ChangeDpi(int dpi, const RECT* suggested);
    void FitFrameToLayout();
    // WM_GETDPISCALEDSIZE: the window's size at `dpi`, where it differs from Windows' guess.
    bool ScaledSize(int dpi, SIZE& size) const;

    // The window's events by the names its form gives them; messages reach them through
    // kHandlers, and each hands its control to the rules.
    void Button1Click() { Operate(Control::Button1); }
    void Button2Click() { Operate(Control::Button2); }
    void Button3Click() { Operate(Control::Button3); }
    void Button4Click() { Operate(Control::Button4); }
    void Button5Click() { Operate(Control::Button5); }
    void Button6Click() { Operate(Control::Button6); }
    void Button7Click() { Operate(Control::Button7); }
    void Button1MouseMove() { ShowPointerText(binding_, Control::Button1); }
    void Button2MouseMove() { ShowPointerText(binding_, Control::Button2); }
    void Button3MouseMove() { ShowPointerText(binding_, Control::Button3); }
    void Button4MouseMove() { ShowPointerText(binding_, Control::Button4); }
    void Button5MouseMove() { ShowPointerText(binding_, Control::Button5); }
    void Button6MouseMove() { ShowPointerText(binding_, Control::Button6); }
    void Button7MouseMove() { ShowPointerText(binding_, Control::Button7); }
    void Edit1MouseMove() { ShowPointerText(binding_, Control::Edit1); }
    void Edit2MouseMove() { ShowPointerText(binding_, Control::Edit2); }
    void Edit3MouseMove() { ShowPointerText(binding_, Control::Edit3); }
    void FormMouseMove() { ShowPointerText(binding_, Control::Form1); }
    void Timer1Timer();

    void Operate(Control clicked);

    TApplication& application_;
    const Clock& clock_;
    HWND handle_ = nullptr;
    TFormFonts fonts_; // at the density the window is shown at
    StatusLine status_{fonts_};
    CalcBinding binding_{handle_, fonts_, status_};
    AccessibleControls accessible_{binding_};
    HWND lastFocus_ = nullptr;
    // Each control's own procedure, by identifier, from before ControlProc took its place.
    std::array<WNDPROC, kControlCount> controlProcs_{};
};

} // namespace win32
} // namespace tallbrio
