// How long a click keeps Tallbrio's Win32 window busy with 100,000 digits in Edit1, beside
// the same click with Edit1 empty: from the click until the window has painted everything
// it changed. The window is the program's own (tallbrio_win32), made as WinMain makes it.
//   win32_long_field [RUNS]

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/float_env.h"
#include "core/locale_source_win32.h"
#include "core/regional_formats.h"
#include "win32/application.h"
#include "win32/control_ids.h"
#include "win32/form1.h"

namespace {

using tallbrio::Control;
using tallbrio::win32::IdOf;

double NowMs() {
    LARGE_INTEGER frequency{};
    LARGE_INTEGER now{};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

bool Painted(HWND form) {
    if (GetUpdateRect(form, nullptr, FALSE) != FALSE)
        return false;
    for (HWND child = GetWindow(form, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetUpdateRect(child, nullptr, FALSE) != FALSE)
            return false;
    }
    return true;
}

// Every message handled and every window painted, as the program's loop would.
void Drain(tallbrio::win32::TForm1& form) {
    for (;;) {
        MSG message;
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
            if (message.message != WM_QUIT && !form.PreTranslate(message)) {
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
            continue;
        }
        if (Painted(form.Handle()))
            return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

void Press(HWND form, Control button) {
    SendMessageA(GetDlgItem(form, IdOf(button)), BM_CLICK, 0, 0);
}

double Median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    const std::size_t n = samples.size();
    return n % 2 == 1 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
}

// `clicked` pressed `runs` times on a window with `edit1` in Edit1, each time after `before`
// and with Edit2 "1" or "2" in turn, untimed: the median time from the press until all is
// painted, in milliseconds.
double Time(tallbrio::win32::TForm1& form, const std::string& edit1, Control before,
            Control clicked, int runs) {
    HWND window = form.Handle();
    HWND field = GetDlgItem(window, IdOf(Control::Edit1));
    // Wine's EDIT takes seconds to take a long text in: only once for all the clicks.
    if (GetWindowTextLengthA(field) != static_cast<int>(edit1.size())) {
        Press(window, Control::Button4); // C
        SetWindowTextA(field, edit1.c_str());
    }
    std::vector<double> samples;
    for (int run = 0; run < runs; ++run) {
        SetWindowTextA(GetDlgItem(window, IdOf(Control::Edit2)), run % 2 == 0 ? "1" : "2");
        Press(window, before);
        Drain(form);
        const double start = NowMs();
        Press(window, clicked);
        Drain(form);
        samples.push_back(NowMs() - start);
    }
    return Median(samples);
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    tallbrio::SetStartupFloatingPointMode();
    tallbrio::Win32LocaleSource locale;
    SetProcessDPIAware();
    const INITCOMMONCONTROLSEX commonControls{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
    InitCommonControlsEx(&commonControls);
    tallbrio::win32::TApplication application(GetModuleHandleA(nullptr), locale,
                                              tallbrio::ReadUserRegionalFormats(locale));
    const tallbrio::LocalClock clock;
    tallbrio::win32::TForm1 form(application, clock);
    form.Show(SW_SHOWNORMAL);
    Drain(form);

    const std::string digits(100000, '7');
    struct Case {
        const char* name;
        Control before;
        Control clicked;
    };
    const Case cases[] = {{"operator (+ after -)", Control::Button2, Control::Button1},
                          {"Beregn (Edit1 + Edit2)", Control::Button1, Control::Button5}};
    std::printf("%-44s %14s %14s\n", "click until painted, median (ms)", "Edit1 empty",
                "100,000 digits");
    double empty[std::size(cases)] = {};
    double full[std::size(cases)] = {};
    for (std::size_t i = 0; i < std::size(cases); ++i)
        empty[i] = Time(form, "", cases[i].before, cases[i].clicked, runs);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        full[i] = Time(form, digits, cases[i].before, cases[i].clicked, runs);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        std::printf("%-44s %14.1f %14.1f\n", cases[i].name, empty[i], full[i]);
    std::printf("%-44s %14d\n", "  runs each", runs);
    return 0;
}
