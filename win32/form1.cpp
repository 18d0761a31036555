#include "win32/form1.h"

#include <commctrl.h>

#include <string>

#include "core/clock.h"
#include "core/descriptions.h"
#include "core/regional_formats.h"
#include "core/time_text.h"
#include "win32/application.h"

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

// Tab order 0 to 10; the status bar takes no focus.
constexpr int kTabOrder[] = {kEdit1,   kEdit2,   kEdit3,   kButton1, kButton2,
                             kButton3, kButton5, kButton4, kButton6, kButton7};

constexpr int kPanelWidth = 100;
constexpr int kStatusBarHeight = 19;

} // namespace

// Creation order: later controls lie on top where rectangles touch.
const TForm1::Control TForm1::kControls[kControlCount] = {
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

namespace {

std::string WindowText(HWND window) {
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

bool Shown(HWND window) {
    return (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

} // namespace

TForm1::TForm1(TApplication& application, const Clock& clock)
    : application_(application), clock_(clock) {
    CreateFonts();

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
    RECT outer{0, 0, Scaled(465), Scaled(114)};
    AdjustWindowRectEx(&outer, kStyle, FALSE, 0);
    CreateWindowExA(0, kFormClass, "Tallbrio", kStyle, 195, 124, outer.right - outer.left,
                    outer.bottom - outer.top, nullptr, nullptr, application_.Instance(), this);
}

TForm1::~TForm1() {
    if (handle_ != nullptr)
        DestroyWindow(handle_);
    DeleteObject(windowFont_);
    DeleteObject(symbolFont_);
    DeleteObject(label3SymbolFont_);
}

void TForm1::Show(int showCommand) {
    ShowWindow(handle_, showCommand);
    UpdateWindow(handle_);
}

// "MS Sans Serif" at 8 points and "Symbol" at the same height for the root sign, both at
// the screen's density; positions and sizes then follow the measured text height.
void TForm1::CreateFonts() {
    HDC screen = GetDC(nullptr);
    const int height = -MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72);
    auto font = [height](BYTE charset, const char* face) {
        return CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, charset,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, face);
    };
    windowFont_ = font(DEFAULT_CHARSET, "MS Sans Serif");
    symbolFont_ = font(SYMBOL_CHARSET, "Symbol");
    // A "Symbol" font without the radical at byte 0xD6 (Wine's has none) is no symbol font:
    // the radical sign is then written as itself, U+221A, in the window's font, or in the
    // first of the system's sans-serif faces that has it.
    HGDIOBJ previous = SelectObject(screen, symbolFont_);
    WORD glyph = 0;
    GetGlyphIndicesA(screen, RootSign.c_str(), 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS);
    radicalStandsIn_ = glyph == 0xFFFF;
    SelectObject(screen, previous);
    auto radicalFont = [&] {
        for (const char* face : {"MS Sans Serif", "Microsoft Sans Serif", "Tahoma"}) {
            HFONT candidate = font(DEFAULT_CHARSET, face);
            HGDIOBJ was = SelectObject(screen, candidate);
            WORD radical = 0;
            GetGlyphIndicesW(screen, L"\x221A", 1, &radical, GGI_MARK_NONEXISTING_GLYPHS);
            SelectObject(screen, was);
            if (radical != 0xFFFF)
                return candidate;
            DeleteObject(candidate);
        }
        return font(DEFAULT_CHARSET, "MS Sans Serif");
    };
    if (radicalStandsIn_) {
        DeleteObject(symbolFont_);
        symbolFont_ = radicalFont();
    }
    label3SymbolFont_ = radicalStandsIn_ ? radicalFont() : font(SYMBOL_CHARSET, "Symbol");
    previous = SelectObject(screen, windowFont_);
    TEXTMETRICA metrics{};
    if (GetTextMetricsA(screen, &metrics))
        textHeight_ = metrics.tmHeight;
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
}

int TForm1::Scaled(int pixels) const {
    return MulDiv(pixels, textHeight_, 13);
}

HWND TForm1::Item(int id) const {
    return GetDlgItem(handle_, id);
}

void TForm1::CreateControls() {
    for (const Control& row : kControls) {
        // The two that may write U+221A for the root sign keep Unicode text; the rest are the
        // ANSI controls every text here is made for.
        const bool unicode = radicalStandsIn_ && (row.id == kLabel3 || row.id == kButton7);
        auto* menu = reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.id));
        HWND control =
            unicode ? CreateWindowExW(row.exStyle, ShownText(row.windowClass).c_str(),
                                      ShownText(row.caption).c_str(), row.style, Scaled(row.left),
                                      Scaled(row.top), Scaled(row.width), Scaled(row.height),
                                      handle_, menu, application_.Instance(), nullptr)
                    : CreateWindowExA(row.exStyle, row.windowClass, row.caption, row.style,
                                      Scaled(row.left), Scaled(row.top), Scaled(row.width),
                                      Scaled(row.height), handle_, menu, application_.Instance(),
                                      nullptr);
        SetWindowPos(control, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        SetWindowSubclass(control, &TForm1::ControlProc, static_cast<UINT_PTR>(row.id),
                          reinterpret_cast<DWORD_PTR>(this));
        if (row.id == kStatusBar1)
            continue; // the status bar keeps the system's status-bar font
        SendMessageA(control, WM_SETFONT,
                     reinterpret_cast<WPARAM>(row.id == kButton7 ? symbolFont_ : windowFont_),
                     FALSE);
        if (row.windowClass == std::string_view("EDIT"))
            SendMessageA(control, EM_SETLIMITTEXT, 0, 0); // any length
        if (row.width == 0)
            SetCaption(row.id, row.caption);
    }
    if (radicalStandsIn_)
        SetWindowTextW(Item(kButton7), ShownText(RootSign).c_str());

    HWND status = Item(kStatusBar1);
    const int parts[] = {Scaled(kPanelWidth), Scaled(2 * kPanelWidth), Scaled(3 * kPanelWidth)};
    SendMessageA(status, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(parts));
    PlaceStatusBar();
}

// Along the bottom edge, across the whole client width, whatever the window's size.
void TForm1::PlaceStatusBar() {
    RECT client{};
    GetClientRect(handle_, &client);
    const int height = Scaled(kStatusBarHeight);
    MoveWindow(Item(kStatusBar1), 0, client.bottom - height, client.right, height, TRUE);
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
        PlaceStatusBar(); // the only control that moves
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
        // Pressing the primary button drags the status bar at once; nothing accepts a drop,
        // so the pointer shows "no drop" until release, and releasing changes nothing.
        switch (message) {
        case WM_LBUTTONDOWN:
            dragging_ = true;
            SetCapture(control);
            SetCursor(LoadCursorA(nullptr, IDC_NO));
            return 0;
        case WM_MOUSEMOVE:
        case WM_SETCURSOR:
            if (dragging_) {
                SetCursor(LoadCursorA(nullptr, IDC_NO));
                return message == WM_SETCURSOR ? TRUE : 0;
            }
            break;
        case WM_LBUTTONUP:
            if (dragging_)
                ReleaseCapture();
            return 0;
        case WM_CAPTURECHANGED:
            dragging_ = false;
            break;
        default:
            break;
        }
    } else if (message == WM_MOUSEMOVE) {
        if (const Control* row = RowOf(id); row != nullptr && row->mouseMove != nullptr)
            Guarded(application_, handle_, [this, row] { (this->*row->mouseMove)(); });
    }
    return DefSubclassProc(control, message, w, l);
}

bool TForm1::PreTranslate(const MSG& message) {
    if (message.message != WM_KEYDOWN || handle_ == nullptr || !IsChild(handle_, message.hwnd))
        return false;
    const bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    const bool alt = (GetKeyState(VK_MENU) & 0x8000) != 0;
    if (message.wParam == VK_TAB && !control && !alt) {
        const int step = (GetKeyState(VK_SHIFT) & 0x8000) != 0 ? -1 : 1;
        constexpr int kCount = static_cast<int>(std::size(kTabOrder));
        int at = 0;
        while (at < kCount && Item(kTabOrder[at]) != GetFocus())
            ++at;
        for (int i = 1; i <= kCount; ++i) {
            HWND next = Item(kTabOrder[((at + step * i) % kCount + kCount) % kCount]);
            if (IsWindowVisible(next) && IsWindowEnabled(next)) {
                SetFocus(next);
                if (GetDlgCtrlID(next) <= kEdit3 && GetDlgCtrlID(next) >= kEdit1)
                    SendMessageA(next, EM_SETSEL, 0, -1); // a field entered by Tab is selected
                break;
            }
        }
        return true;
    }
    // Enter presses the focused button, as Space does; in a field it means nothing.
    if (message.wParam == VK_RETURN && !control && !alt) {
        const Control* row = RowOf(GetDlgCtrlID(GetFocus()));
        if (row != nullptr && row->click != nullptr) {
            SendMessageA(GetFocus(), BM_CLICK, 0, 0);
            return true;
        }
    }
    return false;
}

template <class Operation> void TForm1::Operate(Operation&& operation) {
    Guarded(application_, handle_, [&] {
        RunOnDisplay(ReadDisplay(), operation,
                     [this](const TCalcDisplay& before, const TCalcDisplay& after) {
                         WriteDisplay(&before, after);
                     });
    });
}

TCalcDisplay TForm1::ReadDisplay() const {
    TCalcDisplay display;
    display.Edit1 = WindowText(Item(kEdit1));
    display.Edit2 = WindowText(Item(kEdit2));
    display.Edit3 = WindowText(Item(kEdit3));
    display.Edit3Visible = Edit3Visible();
    display.Label1 = WindowText(Item(kLabel1));
    display.Label2 = WindowText(Item(kLabel2));
    display.Label2Visible = Shown(Item(kLabel2));
    display.Label3SymbolFont =
        reinterpret_cast<HFONT>(SendMessageA(Item(kLabel3), WM_GETFONT, 0, 0)) == label3SymbolFont_;
    display.Label3 =
        RadicalWritten(kLabel3) ? StoredText(Item(kLabel3)) : WindowText(Item(kLabel3));
    return display;
}

// Writes what differs; a field's new text shows its beginning, as SetWindowText leaves it.
void TForm1::WriteDisplay(const TCalcDisplay* before, const TCalcDisplay& after) {
    auto changed = [before, &after](auto field) {
        return before == nullptr || before->*field != after.*field;
    };
    if (changed(&TCalcDisplay::Edit1))
        SetWindowTextA(Item(kEdit1), after.Edit1.c_str());
    if (changed(&TCalcDisplay::Edit2))
        SetWindowTextA(Item(kEdit2), after.Edit2.c_str());
    if (changed(&TCalcDisplay::Edit3))
        SetWindowTextA(Item(kEdit3), after.Edit3.c_str());
    if (changed(&TCalcDisplay::Edit3Visible))
        ShowWindow(Item(kEdit3), after.Edit3Visible ? SW_SHOWNA : SW_HIDE);
    if (changed(&TCalcDisplay::Label1))
        SetCaption(kLabel1, after.Label1);
    if (changed(&TCalcDisplay::Label2))
        SetCaption(kLabel2, after.Label2);
    if (changed(&TCalcDisplay::Label2Visible))
        ShowWindow(Item(kLabel2), after.Label2Visible ? SW_SHOWNA : SW_HIDE);
    if (changed(&TCalcDisplay::Label3SymbolFont)) { // a copy of Button7's font
        HFONT font = after.Label3SymbolFont ? label3SymbolFont_ : windowFont_;
        SendMessageA(Item(kLabel3), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        SetCaption(kLabel3, after.Label3);
    }
    if (changed(&TCalcDisplay::Label3))
        SetCaption(kLabel3, after.Label3);
}

// A label is as wide as its caption in its font; an empty one is one space wide, one line
// high.
void TForm1::SetCaption(int label, const std::string& caption) {
    HWND control = Item(label);
    const std::wstring shown = ShownText(caption.empty() ? std::string(" ") : caption);
    if (RadicalWritten(label))
        SetWindowTextW(control, ShownText(caption).c_str());
    else
        SetWindowTextA(control, caption.c_str());
    HDC dc = GetDC(control);
    HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(control, WM_GETFONT, 0, 0)));
    SIZE size{};
    if (RadicalWritten(label))
        GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
    else
        GetTextExtentPoint32A(dc, caption.empty() ? " " : caption.c_str(),
                              caption.empty() ? 1 : static_cast<int>(caption.size()), &size);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    SetWindowPos(control, nullptr, 0, 0, size.cx, metrics.tmHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(handle_, nullptr, TRUE);
}

// Label3 in the root sign's font, when that is the window's font writing U+221A.
bool TForm1::RadicalWritten(int label) const {
    return radicalStandsIn_ && label == kLabel3 &&
           reinterpret_cast<HFONT>(SendMessageA(Item(kLabel3), WM_GETFONT, 0, 0)) ==
               label3SymbolFont_;
}

// The caption's Windows-1252 bytes as written on screen, the root sign's byte as U+221A.
std::wstring TForm1::ShownText(const std::string& caption) {
    std::wstring text;
    for (char byte : caption) {
        wchar_t c = 0;
        MultiByteToWideChar(1252, 0, &byte, 1, &c, 1);
        text += byte == RootSign.front() ? L'\x221A' : c;
    }
    return text;
}

// What a label written with ShownText stands for, back in Windows-1252 bytes.
std::string TForm1::StoredText(HWND control) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    std::string bytes;
    for (wchar_t c : text) {
        char byte = '?';
        if (c == L'\x221A')
            byte = RootSign.front();
        else
            WideCharToMultiByte(1252, 0, &c, 1, &byte, 1, nullptr, nullptr);
        bytes += byte;
    }
    return bytes;
}

bool TForm1::Edit3Visible() const {
    return Shown(Item(kEdit3));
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
    SetPanelText(2, text);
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
    if (!Edit3Visible())
        ShowDescription(descriptions::FirstNumberRootMode);
}

void TForm1::Edit2MouseMove() {
    ShowDescription(descriptions::SecondNumber);
    if (!Edit3Visible())
        ShowDescription(descriptions::Answer);
}

void TForm1::Timer1Timer() {
    SetPanelText(1, TimeText(clock_.Now(), RegionalFormats()));
    SetPanelText(0, descriptions::ClockCaption);
}

// Panels 1 and 2 are centred (a leading tab); an unchanged text is not written again.
void TForm1::SetPanelText(int panel, const std::string& text) {
    auto& shown = panels_.at(static_cast<std::size_t>(panel));
    if (shown == text)
        return;
    shown = text;
    const std::string written = panel == 0 ? text : "\t" + text;
    SendMessageA(Item(kStatusBar1), SB_SETTEXTA, static_cast<WPARAM>(panel),
                 reinterpret_cast<LPARAM>(written.c_str()));
}

} // namespace tallbrio::win32
