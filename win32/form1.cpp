#include "win32/form1.h"

#include <commctrl.h>

#include "win32/application.h"
#include "win32/control_ids.h"
#include "win32/dpi.h"
#include "win32/keyboard_navigation.h"
#include "win32/win32_text.h"

namespace tallbrio::win32 {

// Which handlers a control's messages reach: its click (WM_COMMAND) and its pointer moves.
struct TForm1::Handlers {
    Control control;
    void (TForm1::*click)();
    void (TForm1::*mouseMove)();
};

const TForm1::Handlers TForm1::kHandlers[] = {
    {Control::Edit1, nullptr, &TForm1::Edit1MouseMove},
    {Control::Edit2, nullptr, &TForm1::Edit2MouseMove},
    {Control::Edit3, nullptr, &TForm1::Edit3MouseMove},
    {Control::Button1, &TForm1::Button1Click, &TForm1::Button1MouseMove},
    {Control::Button2, &TForm1::Button2Click, &TForm1::Button2MouseMove},
    {Control::Button3, &TForm1::Button3Click, &TForm1::Button3MouseMove},
    {Control::Button5, &TForm1::Button5Click, &TForm1::Button5MouseMove},
    {Control::Button4, &TForm1::Button4Click, &TForm1::Button4MouseMove},
    {Control::Button6, &TForm1::Button6Click, &TForm1::Button6MouseMove},
    {Control::Button7, &TForm1::Button7Click, &TForm1::Button7MouseMove},
};

const TForm1::Handlers* TForm1::HandlersOf(int id) {
    for (const auto& row : kHandlers) {
        if (IdOf(row.control) == id)
            return &row;
    }
    return nullptr;
}

namespace {

constexpr UINT_PTR kTimer1 = 1;
// Windows 10 1703's question before WM_DPICHANGED; winuser.h has it for that version only.
constexpr UINT kGetDpiScaledSize = 0x02E4;

struct WindowKind {
    const char* windowClass;
    DWORD style;
    DWORD exStyle;
};

WindowKind KindOf(const ControlDescription& c) {
    constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
    switch (c.kind) {
    case ControlKind::Label: // notify: the pointer over a label is its own
        return {"STATIC", kChild | SS_NOTIFY | (c.centred ? SS_CENTER : 0), 0};
    case ControlKind::Edit:
        return {"EDIT", kChild | WS_TABSTOP | ES_AUTOHSCROLL | (c.readOnly ? ES_READONLY : 0),
                WS_EX_CLIENTEDGE};
    case ControlKind::Button:
        return {"BUTTON", kChild | WS_TABSTOP | BS_PUSHBUTTON, 0};
    case ControlKind::StatusBar: // placed by the window, at the layout's height, not its font's
        return {STATUSCLASSNAMEA,
                kChild | SBARS_SIZEGRIP | CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER, 0};
    }
    return {};
}

// A control's font among `fonts`; the status bar keeps its own.
HFONT FontOf(const ControlDescription& c, const TFormFonts& fonts, bool label3Symbol) {
    if (c.control == Control::Label3 && label3Symbol)
        return fonts.Label3Symbol();
    return c.font == FontRole::Symbol ? fonts.Button7() : fonts.Window();
}

// The layout's client area at the fonts' density.
SIZE LaidOutClient(const TFormFonts& fonts) {
    return {fonts.Scaled(kForm1.clientWidth), fonts.Scaled(kForm1.clientHeight)};
}

} // namespace

TForm1::TForm1(TApplication& application, const Clock& clock)
    : application_(application), clock_(clock), fonts_(DpiOf(nullptr)) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &TForm1::WindowProc;
    windowClass.hInstance = application_.Instance();
    windowClass.hIcon = application_.Icon();
    windowClass.hIconSm = application_.SmallIcon();
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = kFormClass;
    RegisterClassExA(&windowClass);

    // The layout's client area at the screen's density; the frame is the system's.
    constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;
    const SIZE client = LaidOutClient(fonts_);
    const SIZE outer = FrameSize(client.cx, client.cy, kStyle, fonts_.Dpi());
    CreateWindowExA(0, kFormClass, kForm1.caption, kStyle, kForm1.left, kForm1.top, outer.cx,
                    outer.cy, application_.Handle(), nullptr, application_.Instance(), this);
    // Placed on a monitor of another density than the screen's: no WM_DPICHANGED says so.
    if (handle_ != nullptr && DpiOf(handle_) != fonts_.Dpi())
        ChangeDpi(DpiOf(handle_), nullptr);
    else if (handle_ != nullptr)
        FitFrameToLayout();
    application_.AddForm(handle_); // owned by the application window, which has the taskbar entry
}

TForm1::~TForm1() {
    if (handle_ != nullptr)
        DestroyWindow(handle_);
}

void TForm1::Show(int showCommand) {
    application_.ShowMainWindow(showCommand);
}

HWND TForm1::Item(Control control) const {
    return GetDlgItem(handle_, IdOf(control));
}

HWND TForm1::CreateControl(const ControlDescription& c) {
    const WindowKind kind = KindOf(c);
    // The two that may write U+221A for the root sign keep Unicode text; the rest are the
    // ANSI controls every text here is made for.
    const bool unicode =
        fonts_.RadicalStandsIn() && (c.control == Control::Label3 || c.font == FontRole::Symbol);
    auto* menu = reinterpret_cast<HMENU>(static_cast<INT_PTR>(IdOf(c.control)));
    // Placed and sized by LayOut.
    if (unicode)
        return CreateWindowExW(kind.exStyle, ShownText(kind.windowClass).c_str(),
                               ShownText(c.caption).c_str(), kind.style, 0, 0, 0, 0, handle_, menu,
                               application_.Instance(), nullptr);
    return CreateWindowExA(kind.exStyle, kind.windowClass, c.caption, kind.style, 0, 0, 0, 0,
                           handle_, menu, application_.Instance(), nullptr);
}

void TForm1::CreateControls() {
    for (const ControlDescription& c : kControls) {
        HWND control = CreateControl(c);
        SetWindowPos(control, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        // The control's procedure replaced, the old one kept here: comctl32's SetWindowSubclass
        // would look its data up in a window property, one Wine server request per message.
        const auto proc = reinterpret_cast<LONG_PTR>(&TForm1::ControlProc);
        controlProcs_.at(static_cast<std::size_t>(c.control)) = reinterpret_cast<WNDPROC>(
            IsWindowUnicode(control) ? SetWindowLongPtrW(control, GWLP_WNDPROC, proc)
                                     : SetWindowLongPtrA(control, GWLP_WNDPROC, proc));
        if (c.font == FontRole::StatusBar) {
            status_.Attach(control); // in the system's status-bar font, set as it is laid out
            continue;
        }
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(c, fonts_, false)),
                     FALSE);
        if (c.kind == ControlKind::Edit)
            SendMessageA(control, EM_SETLIMITTEXT, 0, 0); // any length
    }
    DescribeControls(binding_); // what screen readers name and describe each control by
}

void TForm1::LayOut() {
    for (const ControlDescription& c : kControls) {
        if (c.kind == ControlKind::StatusBar) {
            status_.LayOut();
            continue;
        }
        // A label's size is its caption's, measured below.
        const UINT label = c.kind == ControlKind::Label ? SWP_NOSIZE : 0;
        SetWindowPos(Item(c.control), nullptr, fonts_.Scaled(c.bounds.left),
                     fonts_.Scaled(c.bounds.top), fonts_.Scaled(c.bounds.width),
                     fonts_.Scaled(c.bounds.height), SWP_NOZORDER | SWP_NOACTIVATE | label);
        if (c.kind == ControlKind::Label) // written again as it reads: sized in its font
            binding_.SetText(c.control, binding_.Text(c.control));
    }
}

void TForm1::ChangeDpi(int dpi, const RECT* suggested) {
    TFormFonts next(dpi);
    const bool label3Symbol = binding_.Label3SymbolFont();
    for (const ControlDescription& c : kControls) {
        if (c.font != FontRole::StatusBar)
            SendMessageA(Item(c.control), WM_SETFONT,
                         reinterpret_cast<WPARAM>(FontOf(c, next, label3Symbol)), FALSE);
    }
    fonts_.Swap(next); // the old fonts, now in `next`, go at the end, when nothing uses them
    if (suggested != nullptr) {
        SetWindowPos(handle_, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        FitFrameToLayout();
    }
    LayOut();
    RedrawWindow(handle_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// Sized so that the client area is the layout's, with the frame the window has: Wine 10 draws
// the frame of a window on a monitor of 96 DPI at the system's density, larger than what
// AdjustWindowRectExForDpi says, and the status bar would cover the lowest buttons.
void TForm1::FitFrameToLayout() {
    const SIZE wanted = LaidOutClient(fonts_);
    RECT client{};
    RECT outer{};
    GetClientRect(handle_, &client);
    GetWindowRect(handle_, &outer);
    if (client.right == wanted.cx && client.bottom == wanted.cy)
        return;
    SetWindowPos(handle_, nullptr, 0, 0, outer.right - outer.left + wanted.cx - client.right,
                 outer.bottom - outer.top + wanted.cy - client.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The window's size at `dpi` where it has the layout's size now: the layout follows the
// text height, not the density, so Windows' proportional guess would leave a margin.
bool TForm1::ScaledSize(int dpi, SIZE& size) const {
    RECT client{};
    GetClientRect(handle_, &client);
    const SIZE now = LaidOutClient(fonts_);
    if (client.right != now.cx || client.bottom != now.cy)
        return false; // sized by the user: Windows scales it in proportion
    const TFormFonts next(dpi);
    const SIZE laidOut = LaidOutClient(next);
    size = FrameSize(laidOut.cx, laidOut.cy, static_cast<DWORD>(GetWindowLongA(handle_, GWL_STYLE)),
                     dpi);
    return true;
}

LRESULT CALLBACK TForm1::WindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<TForm1*>(reinterpret_cast<CREATESTRUCTA*>(l)->lpCreateParams);
        self->handle_ = window;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<TForm1*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self == nullptr)
        return DefWindowProcA(window, message, w, l);
    if (message == WM_NCDESTROY) { // the last message: the window is gone after it
        self->handle_ = nullptr;
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        return DefWindowProcA(window, message, w, l);
    }
    return self->HandleMessage(message, w, l);
}

LRESULT TForm1::HandleMessage(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_CREATE:
        CreateControls();
        LayOut();
        SetTimer(handle_, kTimer1, kForm1.timerInterval,
                 nullptr); // counting from creation, before showing
        return 0;
    case WM_COMMAND:
        if (HIWORD(w) == BN_CLICKED) {
            if (const Handlers* row = HandlersOf(LOWORD(w));
                row != nullptr && row->click != nullptr)
                (this->*row->click)();
        }
        return 0;
    case WM_MOUSEMOVE:
        Guarded(application_, handle_, [this] { FormMouseMove(); });
        return 0;
    case WM_TIMER:
        if (w == kTimer1)
            Guarded(application_, handle_, [this] { Timer1Timer(); });
        return 0;
    case WM_SYSCOMMAND:
        if ((w & 0xFFF0) == SC_MINIMIZE) { // down to the application's taskbar entry
            application_.Minimize();
            return 0;
        }
        break;
    case WM_SETTINGCHANGE: // the same message as WM_WININICHANGE
        Guarded(application_, handle_, [this] { application_.SettingsChanged(); });
        break;
    case WM_SIZE:
        status_.Place(); // the only control that moves
        return 0;
    case WM_DPICHANGED: // moved to a monitor of another density, or this one's changed
        Guarded(application_, handle_,
                [this, w, l] { ChangeDpi(LOWORD(w), reinterpret_cast<const RECT*>(l)); });
        return 0;
    case kGetDpiScaledSize: {
        bool answered = false;
        Guarded(application_, handle_,
                [&] { answered = ScaledSize(LOWORD(w), *reinterpret_cast<SIZE*>(l)); });
        return answered ? TRUE : FALSE;
    }
    case WM_ACTIVATE:
        // The keyboard focus comes back where it was, or to the first control in tab order.
        if (LOWORD(w) == WA_INACTIVE) {
            lastFocus_ = GetFocus();
        } else {
            SetFocus(lastFocus_ != nullptr && IsChild(handle_, lastFocus_)
                         ? lastFocus_
                         : Item(TabOrder().front()));
        }
        return 0;
    case WM_CTLCOLORSTATIC: {
        // Labels on the button face; the read-only result field stays a white field.
        const bool field = reinterpret_cast<HWND>(l) == Item(Control::Edit3);
        const int colour = field ? COLOR_WINDOW : COLOR_BTNFACE;
        auto* dc = reinterpret_cast<HDC>(w);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(colour));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(colour));
    }
    case WM_DESTROY:
        KillTimer(handle_, kTimer1);
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcA(handle_, message, w, l);
}

LRESULT CALLBACK TForm1::ControlProc(HWND control, UINT message, WPARAM w, LPARAM l) {
    auto* self = reinterpret_cast<TForm1*>(GetWindowLongPtrA(GetParent(control), GWLP_USERDATA));
    const int id = GetDlgCtrlID(control);
    if (self == nullptr) // the window is being destroyed
        return DefWindowProcA(control, message, w, l);
    return self->HandleControlMessage(control, id, message, w, l);
}

LRESULT TForm1::HandleControlMessage(HWND control, int id, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_PAINT) // what the window shows has changed
        application_.MainWindowChanged();
    if (message == WM_GETOBJECT) {
        if (LRESULT result = 0; accessible_.Answer(control, ControlOf(id), w, l, result))
            return result;
    } else if (message == WM_NCDESTROY) {
        accessible_.Disconnect(ControlOf(id));
    }
    if (id == IdOf(Control::StatusBar1)) {
        if (LRESULT result = 0; status_.HandleMessage(message, result))
            return result;
    } else if (message == WM_MOUSEMOVE) {
        if (const Handlers* row = HandlersOf(id); row != nullptr && row->mouseMove != nullptr)
            Guarded(application_, handle_, [this, row] { (this->*row->mouseMove)(); });
    }
    WNDPROC own = controlProcs_.at(static_cast<std::size_t>(ControlOf(id)));
    return IsWindowUnicode(control) ? CallWindowProcW(own, control, message, w, l)
                                    : CallWindowProcA(own, control, message, w, l);
}

bool TForm1::PreTranslate(const MSG& message) {
    return NavigateByKey(handle_, message);
}

void TForm1::Operate(Control clicked) {
    Guarded(application_, handle_, [&] { RunClick(binding_, clicked, application_.Formats()); });
}

void TForm1::Timer1Timer() {
    ShowTime(binding_, clock_, application_.Formats());
}

} // namespace tallbrio::win32
