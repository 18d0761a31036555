// The program's own window in this process under Wine, made as Tallbrio.exe makes it: what
// Windows reports of its fonts, when its clock ticks, what keys on a focused button do, what
// a caption change repaints, and the formats of a user whose locale is not the system's.
// Runs in an X session: the window is shown and takes the keyboard.

#include <windows.h>

#include <commctrl.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/clock.h"
#include "core/float_env.h"
#include "core/locale_source_win32.h"
#include "core/regional_formats.h"
#include "core/time_text.h"
#include "tests/support/button_presses.h"
#include "win32/application.h"
#include "win32/control_ids.h"
#include "win32/fonts.h"
#include "win32/form1.h"
#include "win32/win32_text.h"

namespace tallbrio::test {
// A row by its name in gtest's messages.
void PrintTo(const ButtonPress& press, std::ostream* out) {
    *out << press.name;
}
} // namespace tallbrio::test

namespace tallbrio::win32 {
namespace {

// Every wait ends after this long: the window answers in its own time, also on a busy machine.
constexpr double kPatienceMs = 20000;

double NowMs() {
    LARGE_INTEGER frequency{};
    LARGE_INTEGER now{};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// A clock at 14:03:07 that notes when it was read: once a tick.
class CountingClock final : public Clock {
public:
    TimeOfDay Now() const override {
        reads.push_back(NowMs());
        return {14, 3, 7};
    }
    mutable std::vector<double> reads;
};

TRegionalFormats CommaFormats() {
    TRegionalFormats formats;
    formats.DecimalMark = ',';
    return formats;
}

// Tallbrio.exe's objects, made as WinMain makes them: with the user's regional formats, or
// with a decimal comma whatever the locale.
struct Program {
    explicit Program(bool userFormats = false)
        : application(GetModuleHandleA(nullptr), locale,
                      userFormats ? ReadUserRegionalFormats(locale) : CommaFormats()) {}

    HWND Item(Control control) const { return GetDlgItem(form.Handle(), IdOf(control)); }
    std::string Text(Control control) const { return WindowText(Item(control)); }
    std::string Panel(int part) const {
        char text[256] = {};
        SendMessageA(Item(Control::StatusBar1), SB_GETTEXTA, part, reinterpret_cast<LPARAM>(text));
        std::string shown = text;
        shown.erase(0, shown.find_first_not_of('\t')); // the centring tab
        return shown;
    }
    // A click as the button reports it to the window.
    void Click(Control button) const {
        SendMessageA(form.Handle(), WM_COMMAND, MAKEWPARAM(IdOf(button), BN_CLICKED),
                     reinterpret_cast<LPARAM>(Item(button)));
    }

    // The thread's messages through the window's keys first, as the program's loop runs them,
    // until `done` or the patience runs out.
    template <class Done> bool PumpUntil(Done&& done, double patienceMs = kPatienceMs) {
        const double end = NowMs() + patienceMs;
        while (!done()) {
            if (NowMs() > end)
                return false;
            MSG message;
            if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) == FALSE) {
                MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
                continue;
            }
            if (message.message == WM_QUIT || form.PreTranslate(message))
                continue;
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        return true;
    }
    // The form and every control painted: none has an update region left.
    bool Painted() const {
        if (GetUpdateRect(form.Handle(), nullptr, FALSE) != FALSE)
            return false;
        for (HWND child = GetWindow(form.Handle(), GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            if (GetUpdateRect(child, nullptr, FALSE) != FALSE)
                return false;
        }
        return true;
    }
    // Shown as the program shows it, in front with the caret in Edit1, and painted.
    bool ShowActive() {
        form.Show(SW_SHOWNORMAL);
        return PumpUntil([this] {
            return GetForegroundWindow() == form.Handle() && GetFocus() == Item(Control::Edit1) &&
                   Painted();
        });
    }

    Win32LocaleSource locale;
    TApplication application;
    CountingClock clock;
    double created = NowMs(); // just before the window, whose creation starts Timer1
    TForm1 form{application, clock};
};

// ---- Timer1 ----

// Windows and Wine keep a late timer's ticks on its period's grid, counted from SetTimer,
// and deliver one tick however many periods it is late (measured under Wine 8: a handler
// busy for 2.6 s got one tick at 3.6 s, the next at 4.0 s): however busy the machine, the
// k-th tick comes no sooner than k seconds after the window was made.
TEST(Timer1, TicksOnceASecondFromTheWindowsCreation) {
    Program p;
    ASSERT_TRUE(p.ShowActive());
    constexpr std::size_t kTicks = 4;
    const bool ticked = p.PumpUntil([&] { return p.clock.reads.size() >= kTicks; }, 60000);
    ASSERT_TRUE(ticked) << "the clock stopped after " << p.clock.reads.size() << " ticks";
    for (std::size_t k = 1; k <= kTicks; ++k) {
        // A few milliseconds for the timers' own granularity.
        EXPECT_GE(p.clock.reads[k - 1] - p.created, 1000.0 * static_cast<double>(k) - 15.0)
            << "tick " << k << " came too soon";
    }
    EXPECT_EQ(p.Panel(1), TimeText(TimeOfDay{14, 3, 7}, p.application.Formats()));
    EXPECT_EQ(p.Panel(0), "Klokka er n\xE5");
}

// ---- Keys on a focused button ----

// A key as the keyboard sends it; the keypad's Enter is Enter with the extended flag.
struct KeyStroke {
    const char* name;
    WORD key;
    DWORD flags;
};
constexpr KeyStroke kEnter{"Enter", VK_RETURN, 0};
constexpr KeyStroke kKeypadEnter{"KeypadEnter", VK_RETURN, KEYEVENTF_EXTENDEDKEY};
constexpr KeyStroke kSpace{"Space", VK_SPACE, 0};
constexpr KeyStroke kTab{"Tab", VK_TAB, 0};

void PrintTo(const KeyStroke& stroke, std::ostream* out) {
    *out << stroke.name;
}

void Press(const KeyStroke& stroke) {
    INPUT input[2] = {};
    input[0].type = INPUT_KEYBOARD;
    input[0].ki.wVk = stroke.key;
    input[0].ki.dwFlags = stroke.flags;
    input[1] = input[0];
    input[1].ki.dwFlags = stroke.flags | KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof(INPUT));
}

class KeysTest : public ::testing::TestWithParam<std::tuple<test::ButtonPress, KeyStroke>> {};

// Enter and Space pressed on the keyboard, as a user presses them, on each focused button:
// the rows the Linux window's test presses too.
TEST_P(KeysTest, PressTheFocusedButton) {
    const auto& [press, stroke] = GetParam();
    Program p;
    ASSERT_TRUE(p.ShowActive());
    SetWindowTextA(p.Item(Control::Edit1), "7");
    SetWindowTextA(p.Item(Control::Edit2), "2");
    if (press.before != Control::Form1)
        p.Click(press.before);
    HWND button = p.Item(press.button);
    // The window manager's activation of the new window may still be on its way, and it
    // hands the focus on: the key is pressed once all that has come is handled.
    ASSERT_TRUE(p.PumpUntil([&] {
        if (GetFocus() != button)
            SetFocus(button);
        return GetQueueStatus(QS_ALLINPUT) == 0 && GetFocus() == button &&
               GetForegroundWindow() == p.form.Handle();
    }));
    // Input is handled in the order it came: once the Tab after the key has moved the focus,
    // the key has been handled.
    Press(stroke);
    Press(kTab);
    ASSERT_TRUE(p.PumpUntil([&] { return GetFocus() != button; })) << "the keys never came";
    EXPECT_EQ(p.Text(Control::Label1), press.label1);
    EXPECT_EQ(p.Text(Control::Edit1), press.edit1);
    EXPECT_EQ(p.Text(Control::Edit2), press.edit2);
    EXPECT_EQ(p.Text(Control::Edit3), press.edit3);
    EXPECT_EQ(IsWindowVisible(p.Item(Control::Edit3)) != FALSE, press.edit3Visible);
}

INSTANTIATE_TEST_SUITE_P(Buttons, KeysTest,
                         ::testing::Combine(::testing::ValuesIn(test::kButtonPresses),
                                            ::testing::Values(kEnter, kKeypadEnter, kSpace)),
                         [](const ::testing::TestParamInfo<KeysTest::ParamType>& row) {
                             return std::string(std::get<0>(row.param).name) + "By" +
                                    std::get<1>(row.param).name;
                         });

// ---- Fonts ----

LOGFONTA Described(HFONT font) {
    LOGFONTA description{};
    EXPECT_EQ(GetObjectA(font, sizeof description, &description), int{sizeof description});
    return description;
}

// The face a font is drawn in, as the system chose it.
std::string DrawnFace(HFONT font) {
    HDC screen = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(screen, font);
    char face[LF_FACESIZE] = {};
    GetTextFaceA(screen, LF_FACESIZE, face);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    return face;
}

bool HasGlyph(HFONT font, const wchar_t* character) {
    HDC screen = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(screen, font);
    WORD glyph = 0;
    GetGlyphIndicesW(screen, character, 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    return glyph != 0xFFFF;
}

HFONT FontOf(HWND control) {
    return reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
}

// The root sign's font: "Symbol" with its own character set where that font has the radical
// at 0xD6; else a face of the system's that has U+221A.
void ExpectRootSignFont(HFONT font, const TFormFonts& fonts, const char* who) {
    const LOGFONTA shown = Described(font);
    if (!fonts.RadicalStandsIn()) {
        EXPECT_STREQ(shown.lfFaceName, "Symbol") << who;
        EXPECT_EQ(shown.lfCharSet, SYMBOL_CHARSET) << who;
    } else {
        EXPECT_NE(std::string(shown.lfFaceName), "Symbol") << who;
        EXPECT_TRUE(HasGlyph(font, L"\x221A")) << who << " in " << shown.lfFaceName;
        EXPECT_EQ(DrawnFace(font), shown.lfFaceName) << who;
    }
}

TEST(Fonts, AsWindowsReportsThem) {
    Program p;
    const TFormFonts& fonts = p.form.Fonts();
    for (const ControlDescription& c : kControls) {
        if (c.font == FontRole::StatusBar) // the system's own
            continue;
        HFONT font = FontOf(p.Item(c.control));
        ASSERT_NE(font, nullptr) << c.name;
        if (c.control == Control::Button7) {
            ExpectRootSignFont(font, fonts, c.name);
            continue;
        }
        EXPECT_STREQ(Described(font).lfFaceName, "MS Sans Serif") << c.name;
        EXPECT_EQ(DrawnFace(font), "MS Sans Serif") << c.name;
    }
    // The "Symbol" font the program looked into for the radical, whether or not it is used.
    const LOGFONTA symbol = Described(fonts.CheckedSymbol());
    EXPECT_STREQ(symbol.lfFaceName, "Symbol");
    EXPECT_EQ(symbol.lfCharSet, SYMBOL_CHARSET);
    HDC screen = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(screen, fonts.CheckedSymbol());
    WORD glyph = 0;
    GetGlyphIndicesA(screen, "\xD6", 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(glyph == 0xFFFF, fonts.RadicalStandsIn());

    // Label3 in square-root mode takes Button7's font.
    p.Click(Control::Button7);
    ExpectRootSignFont(FontOf(p.Item(Control::Label3)), fonts, "Label3");
}

// ---- Repainting ----

RECT RectInForm(HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Whether `rect` of the form lies wholly in its update region.
bool Invalid(HWND form, const RECT& rect) {
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    GetUpdateRgn(form, update, FALSE);
    HRGN left = CreateRectRgnIndirect(&rect);
    const int kind = CombineRgn(left, left, update, RGN_DIFF);
    DeleteObject(left);
    DeleteObject(update);
    return kind == NULLREGION;
}

void ExpectFieldsUntouched(const Program& p) {
    for (Control field : {Control::Edit1, Control::Edit2, Control::Edit3}) {
        RECT update{};
        EXPECT_EQ(GetUpdateRect(p.Item(field), &update, FALSE), FALSE)
            << Describe(field).name << " is repainted at " << update.left << "," << update.top
            << " " << update.right << "," << update.bottom;
    }
}

// A caption change repaints its label, its old area and its new, and not the fields: with a
// long number in a field, repainting it freezes the window.
TEST(Repaint, ACaptionChangeRepaintsItsLabelNotTheFields) {
    Program p;
    ASSERT_TRUE(p.ShowActive());
    HWND label = p.Item(Control::Label1);

    p.Click(Control::Button3); // Label1 "*": a wider caption
    const RECT wide = RectInForm(label);
    EXPECT_EQ(p.Text(Control::Label1), "*");
    ExpectFieldsUntouched(p);
    EXPECT_TRUE(GetUpdateRect(label, nullptr, FALSE) != FALSE || Invalid(p.form.Handle(), wide));
    ASSERT_TRUE(p.PumpUntil([&] { return p.Painted(); }));

    p.Click(Control::Button4); // "C" on empty fields: Label1 back to a space, nothing else
    const RECT narrow = RectInForm(label);
    ASSERT_LT(narrow.right, wide.right);
    ExpectFieldsUntouched(p);
    const RECT uncovered{narrow.right, wide.top, wide.right, wide.bottom};
    EXPECT_TRUE(Invalid(p.form.Handle(), uncovered)) << "the old caption's area is kept";
    ASSERT_TRUE(p.PumpUntil([&] { return p.Painted(); }));
    // What is left there is the form's face, not the old caption's pixels.
    HDC dc = GetDC(p.form.Handle());
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    int stale = 0;
    for (LONG y = uncovered.top; y < uncovered.bottom; ++y) {
        for (LONG x = uncovered.left; x < uncovered.right; ++x)
            stale += GetPixel(dc, x, y) != face ? 1 : 0;
    }
    ReleaseDC(p.form.Handle(), dc);
    EXPECT_EQ(stale, 0) << "pixels of the old caption are left";
}

// ---- A user whose regional formats are not the system's ----

// Run with LANG=nb_NO.UTF-8 and LC_CTYPE=en_US.UTF-8: Wine takes the user's locale from the
// one, the system's from the other. Windows reads the formats from the user's.
TEST(UserLocale, FormatsAreTheUsersNotTheSystems) {
    const LCID user = GetUserDefaultLCID();
    const LCID system = GetSystemDefaultLCID();
    ASSERT_NE(user, system) << "the user's and the system's locale are the same here: run "
                               "through ctest, which sets them apart";
    ASSERT_EQ(LANGIDFROMLCID(user), MAKELANGID(LANG_NORWEGIAN, SUBLANG_NORWEGIAN_BOKMAL));
    Program p(true);
    ASSERT_TRUE(p.ShowActive());
    SetWindowTextA(p.Item(Control::Edit1), "7");
    SetWindowTextA(p.Item(Control::Edit2), "2");
    p.Click(Control::Button6);
    p.Click(Control::Button5);
    EXPECT_EQ(p.Text(Control::Edit3), "3,5");
    ASSERT_TRUE(p.PumpUntil([&] { return !p.clock.reads.empty(); }));
    EXPECT_EQ(p.Panel(1), "14:03:07"); // Norwegian Bokmål's hh:mm:ss, not 2:03:07 PM
}

} // namespace
} // namespace tallbrio::win32

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // As WinMain starts the program.
    tallbrio::SetStartupFloatingPointMode();
    SetProcessDPIAware();
    const INITCOMMONCONTROLSEX commonControls{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
    InitCommonControlsEx(&commonControls);
    return RUN_ALL_TESTS();
}
