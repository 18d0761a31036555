#include "win32/form1.h"

#include <commctrl.h>

#include <string_view>

#include "core/clock.h"
#include "core/descriptions.h"
#include "core/regional_formats.h"
#include "core/time_text.h"
#include "win32/application.h"
#include "win32/caption_label.h"
#include "win32/keyboard_navigation.h"
#include "win32/win32_text.h"

namespace tallbrio::win32 {

// One row of the window's layout: a control in creation order, at 96 DPI.
struct TForm1::Control {
    int id;
    const char* windowClass;
    int left, top, width, height; // width 0: a label sized to its caption
    DWORD style;
    DWORD exStyle;
    const char* caption;
    void (TForm1::*click)();
    void (TForm1::*mouseMove)();
};

namespace {

constexpr UINT_PTR kTimer1 = 1;
constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | SS_NOTIFY; // notify: the pointer is its own
constexpr DWORD kEdit = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
// Placed by the window (WM_SIZE), at the layout's height rather than its font's.
constexpr DWORD kStatusBar =
    WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP | CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER;

} // namespace

// Creation order: later controls lie on top where rectangles touch.
const TForm1::Control TForm1::kControls[] = {
    {kLabel1, "STATIC", 144, 16, 0, 0, kLabel, 0, "", nullptr, nullptr},
    {kLabel2, "STATIC", 304, 24, 0, 0, kLabel | SS_CENTER, 0, "=", nullptr, nullptr},
    {kLabel3, "STATIC", 0, 24, 0, 0, kLabel, 0, "", nullptr, nullptr},
    {kEdit1, "EDIT", 16, 16, 121, 21, kEdit, WS_EX_CLIENTEDGE, "", nullptr,
     &TForm1::Edit1MouseMove},
    {kEdit2, "EDIT", 168, 16, 121, 21, kEdit, WS_EX_CLIENTEDGE, "", nullptr,
     &TForm1::Edit2MouseMove},
    {kEdit3, "EDIT", 320, 16, 121, 21, kEdit | ES_READONLY, WS_EX_CLIENTEDGE, "", nullptr,
     &TForm1::Edit3MouseMove},
    {kButton1, "BUTTON", 112, 40, 33, 25, kButton, 0, "+", &TForm1::Button1Click,
     &TForm1::Button1MouseMove},
    {kButton2, "BUTTON", 144, 40, 33, 25, kButton, 0, "-", &TForm1::Button2Click,
     &TForm1::Button2MouseMove},
    {kButton3, "BUTTON", 112, 64, 33, 25, kButton, 0, "*", &TForm1::Button3Click,
     &TForm1::Button3MouseMove},
    {kButton5, "BUTTON", 224, 48, 75, 25, kButton, 0, "Beregn", &TForm1::Button5Click,
     &TForm1::Button5MouseMove},
    {kButton4, "BUTTON", 328, 48, 25, 25, kButton, 0, "C", &TForm1::Button4Click,
     &TForm1::Button4MouseMove},
    {kButton6, "BUTTON", 144, 64, 33, 25, kButton, 0, "/", &TForm1::Button6Click,
     &TForm1::Button6MouseMove},
    {kStatusBar1, STATUSCLASSNAMEA, 0, 95, 465, 19, kStatusBar, 0, "", nullptr, nullptr},
    {kButton7, "BUTTON", 176, 40, 33, 25, kButton, 0, "\xD6", &TForm1::Button7Click,
     &TForm1::Button7MouseMove},
};

const TForm1::Control* TForm1::RowOf(int id) {
    for (const auto& row : kControls) {
        if (row.id == id)
            return &row;
    }
    return nullptr;
}

TForm1::TForm1(TApplication& application, const Clock& clock)
    : application_(application), clock_(clock) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &TForm1::WindowProc;
    windowClass.hInstance = application_.Instance();
    windowClass.hIcon = application_.Icon();
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = kFormClass;
    RegisterClassExA(&windowClass);

    // The layout's client area, 465 × 114 at 96 DPI; the frame is the system's.
    constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;
    RECT outer{0, 0, fonts_.Scaled(465), fonts_.Scaled(114)};
    AdjustWindowRectEx(&outer, kStyle, FALSE, 0);
    CreateWindowExA(0, kFormClass, "Tallbrio", kStyle, 195, 124, outer.right - outer.left,
                    outer.bottom - outer.top, nullptr, nullptr, application_.Instance(), this);
}

TForm1::~TForm1() {
    if (handle_ != nullptr)
        DestroyWindow(handle_);
}

void TForm1::Show(int showCommand) {
    ShowWindow(handle_, showCommand);
    UpdateWindow(handle_);
}

void TForm1::CreateControls() {
    const bool radical = fonts_.RadicalStandsIn();
    for (const Control& row : kControls) {
        // The two that may write U+221A for the root sign keep Unicode text; the rest are the
        // ANSI controls every text here is made for.
        const bool unicode = radical && (row.id == kLabel3 || row.id == kButton7);
        auto* menu = reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.id));
        const int left = fonts_.Scaled(row.left);
        const int top = fonts_.Scaled(row.top);
        const int width = fonts_.Scaled(row.width);
        const int height = fonts_.Scaled(row.height);
        HWND control =
            unicode
                ? CreateWindowExW(row.exStyle, ShownText(row.windowClass).c_str(),
                                  ShownText(row.caption).c_str(), row.style, left, top, width,
                                  height, handle_, menu, application_.Instance(), nullptr)
                : CreateWindowExA(row.exStyle, row.windowClass, row.caption, row.style, left, top,
                                  width, height, handle_, menu, application_.Instance(), nullptr);
        SetWindowPos(control, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        SetWindowSubclass(control, &TForm1::ControlProc, static_cast<UINT_PTR>(row.id),
                          reinterpret_cast<DWORD_PTR>(this));
        if (row.id == kStatusBar1) {
            status_.Attach(control); // it keeps the system's status-bar font
            continue;
        }
        SendMessageA(
            control, WM_SETFONT,
            reinterpret_cast<WPARAM>(row.id == kButton7 ? fonts_.Button7() : fonts_.Window()),
            FALSE);
        if (row.windowClass == std::string_view("EDIT"))
            SendMessageA(control, EM_SETLIMITTEXT, 0, 0); // any length
        if (row.width == 0)
            SetCaption(control, row.caption, false);
    }
    if (radical)
        SetWindowTextW(Item(kButton7), ShownText(RootSign).c_str());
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
        SetTimer(handle_, kTimer1, 1000, nullptr); // counting from creation, before showing
        return 0;
    case WM_COMMAND:
        if (HIWORD(w) == BN_CLICKED) {
            if (const Control* row = RowOf(LOWORD(w)); row != nullptr && row->click != nullptr)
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
    case WM_SETTINGCHANGE: // the same message as WM_WININICHANGE
        Guarded(application_, handle_, [this] { application_.SettingsChanged(); });
        break;
    case WM_SIZE:
        status_.Place(); // the only control that moves
        return 0;
    case WM_ACTIVATE:
        // The keyboard focus comes back where it was, or to the first control in tab order.
        if (LOWORD(w) == WA_INACTIVE) {
            lastFocus_ = GetFocus();
        } else {
            SetFocus(lastFocus_ != nullptr && IsChild(handle_, lastFocus_) ? lastFocus_
                                                                           : Item(kEdit1));
        }
        return 0;
    case WM_CTLCOLORSTATIC: {
        // Labels on the button face; the read-only result field stays a white field.
        const bool field = reinterpret_cast<HWND>(l) == Item(kEdit3);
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

LRESULT CALLBACK TForm1::ControlProc(HWND control, UINT message, WPARAM w, LPARAM l, UINT_PTR id,
                                     DWORD_PTR self) {
    return reinterpret_cast<TForm1*>(self)->HandleControlMessage(control, static_cast<int>(id),
                                                                 message, w, l);
}

LRESULT TForm1::HandleControlMessage(HWND control, int id, UINT message, WPARAM w, LPARAM l) {
    if (id == kStatusBar1) {
        if (LRESULT result = 0; status_.HandleMessage(message, result))
            return result;
    } else if (message == WM_MOUSEMOVE) {
        if (const Control* row = RowOf(id); row != nullptr && row->mouseMove != nullptr)
            Guarded(application_, handle_, [this, row] { (this->*row->mouseMove)(); });
    }
    return DefSubclassProc(control, message, w, l);
}

bool TForm1::PreTranslate(const MSG& message) {
    return NavigateByKey(handle_, message);
}

template <class Operation> void TForm1::Operate(Operation&& operation) {
    Guarded(application_, handle_, [&] { binding_.Run(operation); });
}

void TForm1::Button1Click() {
    Operate(tallbrio::Button1Click);
}
void TForm1::Button2Click() {
    Operate(tallbrio::Button2Click);
}
void TForm1::Button3Click() {
    Operate(tallbrio::Button3Click);
}
void TForm1::Button4Click() {
    Operate(tallbrio::Button4Click);
}
void TForm1::Button6Click() {
    Operate(tallbrio::Button6Click);
}
void TForm1::Button7Click() {
    Operate(tallbrio::Button7Click);
}
void TForm1::Button5Click() {
    Operate([](TCalcDisplay& display) { tallbrio::Button5Click(display, RegionalFormats()); });
}

void TForm1::ShowDescription(const char* text) {
    status_.SetPanelText(kDescriptionPanel, text);
}

void TForm1::Button1MouseMove() {
    ShowDescription(descriptions::Plus);
}
void TForm1::Button2MouseMove() {
    ShowDescription(descriptions::Minus);
}
void TForm1::Button3MouseMove() {
    ShowDescription(descriptions::Times);
}
void TForm1::Button6MouseMove() {
    ShowDescription(descriptions::Divide);
}
void TForm1::Button5MouseMove() {
    ShowDescription(descriptions::Compute);
}
void TForm1::Button4MouseMove() {
    ShowDescription(descriptions::Clear);
}
void TForm1::Button7MouseMove() {
    ShowDescription(descriptions::SquareRoot);
}
void TForm1::Edit3MouseMove() {
    ShowDescription(descriptions::Answer);
}
void TForm1::FormMouseMove() {
    ShowDescription(descriptions::Surface);
}

void TForm1::Edit1MouseMove() {
    ShowDescription(descriptions::FirstNumber);
    if (!binding_.Edit3Visible())
        ShowDescription(descriptions::FirstNumberRootMode);
}

void TForm1::Edit2MouseMove() {
    ShowDescription(descriptions::SecondNumber);
    if (!binding_.Edit3Visible())
        ShowDescription(descriptions::Answer);
}

void TForm1::Timer1Timer() {
    status_.SetPanelText(kTimePanel, TimeText(clock_.Now(), RegionalFormats()));
    status_.SetPanelText(kClockCaptionPanel, descriptions::ClockCaption);
}

} // namespace tallbrio::win32
