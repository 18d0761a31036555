// The taskbar's preview of the main window, in process: the real application window and
// Form1, with a stand-in for DWM that keeps what it is handed. Wine draws no previews, so
// what is tested is what the program hands DWM.

#include <windows.h>

#include <commctrl.h>
#include <dwmapi.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/locale_source_win32.h"
#include "core/regional_formats.h"
#include "tests/support/fake_clock.h"
#include "tests/support/row_name.h"
#include "win32/application.h"
#include "win32/control_ids.h"
#include "win32/form1.h"
#include "win32/win32_text.h"

namespace tallbrio::win32 {
namespace {

// A picture as rows of 0xRRGGBB, alpha apart.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::vector<std::uint8_t> alpha;
    std::uint32_t At(int x, int y) const {
        return pixels.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x));
    }
};

// What DWM was handed, read while it was handed: the program deletes it afterwards.
struct Handed {
    HWND window = nullptr;
    bool bitmap = false;    // a valid bitmap
    bool topDown32 = false; // a 32-bit top-down DIB section
    Picture picture;
    POINT offset{};
    HBITMAP handle = nullptr;
};

struct FakeDwm {
    static inline HRESULT answer = S_OK;
    static inline HRESULT invalidateAnswer = S_OK;
    static inline std::vector<std::pair<HWND, DWORD>> attributesSet; // those set TRUE
    static inline std::vector<Handed> thumbnails;
    static inline std::vector<Handed> livePreviews;
    static inline std::vector<HWND> invalidated;

    static void Reset(HRESULT with) {
        answer = with;
        invalidateAnswer = with;
        attributesSet.clear();
        thumbnails.clear();
        livePreviews.clear();
        invalidated.clear();
    }
    static Handed Read(HWND window, HBITMAP bitmap) {
        Handed handed;
        handed.window = window;
        handed.handle = bitmap;
        DIBSECTION dib{};
        handed.bitmap = GetObjectType(bitmap) == OBJ_BITMAP;
        if (GetObjectA(bitmap, sizeof dib, &dib) != sizeof dib)
            return handed;
        handed.topDown32 = dib.dsBmih.biBitCount == 32 && dib.dsBm.bmBits != nullptr;

        if (!handed.topDown32)
            return handed;
        GdiFlush();
        Picture& p = handed.picture;
        p.width = dib.dsBm.bmWidth;
        p.height = dib.dsBm.bmHeight;
        const auto* bits = static_cast<const std::uint32_t*>(dib.dsBm.bmBits);
        for (std::size_t i = 0; i < static_cast<std::size_t>(p.width) * p.height; ++i) {
            p.pixels.push_back(bits[i] & 0xFFFFFFU);
            p.alpha.push_back(static_cast<std::uint8_t>(bits[i] >> 24U));
        }
        return handed;
    }
    static HRESULT WINAPI SetWindowAttribute(HWND window, DWORD attribute, LPCVOID value,
                                             DWORD size) {
        if (size == sizeof(BOOL) && *static_cast<const BOOL*>(value) != FALSE && answer == S_OK)
            attributesSet.emplace_back(window, attribute);
        return answer;
    }
    static HRESULT WINAPI SetIconicThumbnail(HWND window, HBITMAP bitmap, DWORD /*flags*/) {
        thumbnails.push_back(Read(window, bitmap));
        return answer;
    }
    static HRESULT WINAPI SetIconicLivePreviewBitmap(HWND window, HBITMAP bitmap, POINT* offset,
                                                     DWORD /*flags*/) {
        Handed handed = Read(window, bitmap);
        if (offset != nullptr)
            handed.offset = *offset;
        livePreviews.push_back(std::move(handed));
        return answer;
    }
    static HRESULT WINAPI InvalidateIconicBitmaps(HWND window) {
        invalidated.push_back(window);
        return invalidateAnswer;
    }
    static DwmFunctions Functions() {
        return {&SetWindowAttribute, &SetIconicThumbnail, &SetIconicLivePreviewBitmap,
                &InvalidateIconicBitmaps};
    }
};

// Every message waiting handled.
void Pump() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
        if (message.message == WM_QUIT) // a form of an earlier test, destroyed
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// Messages handled until `done`, for at most five seconds.
template <class Condition> bool PumpUntil(Condition done) {
    const ULONGLONG until = GetTickCount64() + 20000; // a busy machine answers late
    for (;;) {
        Pump();
        if (done())
            return true;
        if (GetTickCount64() > until)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

// What the screen shows of the form's client area.
Picture OnScreen(HWND form) {
    RECT client{};
    GetClientRect(form, &client);
    POINT origin{0, 0};
    ClientToScreen(form, &origin);
    Picture p;
    p.width = client.right;
    p.height = client.bottom;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, p.width, p.height);
    HGDIOBJ old = SelectObject(dc, bitmap);
    BitBlt(dc, 0, 0, p.width, p.height, screen, origin.x, origin.y, SRCCOPY);
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const COLORREF c = GetPixel(dc, x, y);
            p.pixels.push_back(static_cast<std::uint32_t>(GetRValue(c)) << 16U |
                               static_cast<std::uint32_t>(GetGValue(c)) << 8U | GetBValue(c));
        }
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return p;
}

// A picture for a person to look at, as a binary PPM beside the test's other artifacts.
void Save(const Picture& p, const std::string& name) {
    const char* folder = std::getenv("TALLBRIO_ARTIFACTS");
    if (folder == nullptr || p.width == 0)
        return;
    const std::string path = std::string(folder) + "/" + name + ".ppm";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return;
    std::fprintf(file, "P6 %d %d 255\n", p.width, p.height);
    for (const std::uint32_t pixel : p.pixels) {
        const unsigned char rgb[3] = {static_cast<unsigned char>(pixel >> 16U),
                                      static_cast<unsigned char>(pixel >> 8U),
                                      static_cast<unsigned char>(pixel)};
        std::fwrite(rgb, 1, 3, file);
    }
    std::fclose(file);
}

// How many pixels of `a` differ from `b`; every one where the sizes differ.
int Differing(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height)
        return static_cast<int>(std::max(a.pixels.size(), b.pixels.size())) + 1;
    int count = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        count += a.pixels[i] != b.pixels[i] ? 1 : 0;
    return count;
}

// `p` scaled to `width` x `height` as GDI's averaging stretch draws it.
Picture Scaled(const Picture& p, int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biWidth = p.width;
    info.bmiHeader.biHeight = -p.height;
    void* fromBits = nullptr;
    HBITMAP from = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &fromBits, nullptr, 0);
    std::copy(p.pixels.begin(), p.pixels.end(), static_cast<std::uint32_t*>(fromBits));
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    void* toBits = nullptr;
    HBITMAP to = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &toBits, nullptr, 0);
    HDC source = CreateCompatibleDC(nullptr);
    HDC target = CreateCompatibleDC(nullptr);
    HGDIOBJ oldSource = SelectObject(source, from);
    HGDIOBJ oldTarget = SelectObject(target, to);
    SetStretchBltMode(target, HALFTONE);
    SetBrushOrgEx(target, 0, 0, nullptr);
    StretchBlt(target, 0, 0, width, height, source, 0, 0, p.width, p.height, SRCCOPY);
    GdiFlush();
    Picture scaled;
    scaled.width = width;
    scaled.height = height;
    const auto* pixels = static_cast<const std::uint32_t*>(toBits);
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i)
        scaled.pixels.push_back(pixels[i] & 0xFFFFFFU);
    SelectObject(target, oldTarget);
    SelectObject(source, oldSource);
    DeleteDC(target);
    DeleteDC(source);
    DeleteObject(to);
    DeleteObject(from);
    return scaled;
}

// The form's client area's corner, from the entry window's corner where it is restored.
POINT ClientOffset(HWND form, HWND entry) {
    POINT client{0, 0};
    ClientToScreen(form, &client);
    RECT rect{};
    GetWindowRect(entry, &rect);
    return {client.x - rect.left, client.y - rect.top};
}

class TaskbarPreviewTest : public ::testing::Test {
protected:
    void Start(HRESULT answer, const DwmFunctions& dwm = FakeDwm::Functions()) {
        FakeDwm::Reset(answer);
        application_ = std::make_unique<TApplication>(GetModuleHandleA(nullptr), locale_,
                                                      ReadUserRegionalFormats(locale_), dwm);
        form_ = std::make_unique<TForm1>(*application_, clock_);
        form_->Show(SW_SHOWNORMAL);
        // Something of its own to see: numbers in the fields and a result.
        SetWindowTextA(Item(kEdit1), "12345");
        SetWindowTextA(Item(kEdit2), "678");
        Click(kButton1);
        Click(kButton5);
        ASSERT_TRUE(PumpUntil([this] { return Text(kEdit3) == "13023"; })) << Text(kEdit3);
        ASSERT_TRUE(IsWindowVisible(Form()));
        Pump();
    }
    void TearDown() override {
        form_.reset();
        application_.reset();
        Pump();
    }
    HWND Form() const { return form_->Handle(); }
    HWND Entry() const { return application_->Handle(); }
    HWND Item(int id) const { return GetDlgItem(Form(), id); }
    std::string Text(int id) const { return WindowText(Item(id)); }
    void Click(int id) const {
        SendMessageA(Form(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(Item(id)));
    }
    // DWM asks for a thumbnail of at most `width` x `height`.
    void AskThumbnail(int width, int height) const {
        SendMessageA(Entry(), WM_DWMSENDICONICTHUMBNAIL, 0, MAKELPARAM(height, width));
    }
    void AskLivePreview() const { SendMessageA(Entry(), WM_DWMSENDICONICLIVEPREVIEWBITMAP, 0, 0); }
    // The form as the screen shows it, without the caret, which is no part of its picture:
    // once the screen has caught up with `expected`, or as it is after five seconds.
    Picture Screen(const Picture& expected) const {
        HideCaret(nullptr);
        Picture shown;
        PumpUntil([&] {
            shown = OnScreen(Form());
            return Differing(shown, expected) == 0;
        });
        ShowCaret(nullptr);
        return shown;
    }

    Win32LocaleSource locale_;
    FakeClock clock_;
    std::unique_ptr<TApplication> application_;
    std::unique_ptr<TForm1> form_;
};

TEST_F(TaskbarPreviewTest, TheEntryWindowAsksForIconicPictures) {
    Start(S_OK);
    const std::vector<std::pair<HWND, DWORD>> expected{{Entry(), DWMWA_FORCE_ICONIC_REPRESENTATION},
                                                       {Entry(), DWMWA_HAS_ICONIC_BITMAP}};
    EXPECT_EQ(FakeDwm::attributesSet, expected);
}

// Peek shows the form full size where it is, wherever it has been moved.
TEST_F(TaskbarPreviewTest, TheLivePreviewIsTheFormWhereItIs) {
    Start(S_OK);
    for (const POINT place : {POINT{40, 30}, POINT{300, 200}}) {
        SetWindowPos(Form(), nullptr, place.x, place.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        Pump();
        FakeDwm::livePreviews.clear();
        AskLivePreview();
        ASSERT_EQ(FakeDwm::livePreviews.size(), 1U);
        const Handed live = FakeDwm::livePreviews.front();
        EXPECT_EQ(live.window, Entry());
        ASSERT_TRUE(live.topDown32);
        const Picture shown = Screen(live.picture);
        Save(shown, "preview-screen");
        Save(live.picture, "preview-live");
        EXPECT_EQ(Differing(live.picture, shown), 0)
            << live.picture.width << " x " << live.picture.height << " beside the screen's "
            << shown.width << " x " << shown.height;
        const POINT offset = ClientOffset(Form(), Entry());
        EXPECT_EQ(live.offset.x, offset.x);
        EXPECT_EQ(live.offset.y, offset.y);
        for (const std::uint8_t alpha : live.picture.alpha)
            ASSERT_EQ(alpha, 0xFF) << "DWM would show it transparent";
    }
}

struct ThumbnailCase {
    const char* name;
    int width; // the largest DWM asks for
    int height;
};

void PrintTo(const ThumbnailCase& row, std::ostream* out) {
    *out << row.name;
}

class ThumbnailTest : public TaskbarPreviewTest,
                      public ::testing::WithParamInterface<ThumbnailCase> {};

// The thumbnail is the form scaled down to fit what DWM asks, its aspect kept, never enlarged.
TEST_P(ThumbnailTest, IsTheFormScaledToFit) {
    const ThumbnailCase& asked = GetParam();
    Start(S_OK);
    RECT client{};
    GetClientRect(Form(), &client);
    const int width = client.right;
    const int height = client.bottom;
    AskThumbnail(asked.width, asked.height);
    ASSERT_EQ(FakeDwm::thumbnails.size(), 1U);
    const Handed thumbnail = FakeDwm::thumbnails.front();
    EXPECT_EQ(thumbnail.window, Entry());
    ASSERT_TRUE(thumbnail.topDown32);
    const Picture& p = thumbnail.picture;
    Save(p, std::string("preview-thumbnail-") + asked.name);
    EXPECT_LE(p.width, asked.width);
    EXPECT_LE(p.height, asked.height);
    // The form's aspect, to the pixel, and as large as fits.
    EXPECT_LT(std::abs(p.width * height - p.height * width), std::max(width, height))
        << p.width << " x " << p.height << " for a form of " << width << " x " << height;
    if (asked.width >= width && asked.height >= height) {
        EXPECT_EQ(p.width, width);
        EXPECT_EQ(p.height, height);
    } else {
        EXPECT_TRUE(p.width == asked.width || p.height == asked.height)
            << p.width << " x " << p.height;
    }
    // The form's picture, scaled as GDI averages.
    AskLivePreview();
    ASSERT_EQ(FakeDwm::livePreviews.size(), 1U);
    const Picture full = Screen(FakeDwm::livePreviews.front().picture);
    EXPECT_EQ(Differing(p, Scaled(full, p.width, p.height)), 0);
    for (const std::uint8_t alpha : p.alpha)
        ASSERT_EQ(alpha, 0xFF) << "DWM would show it transparent";
}

INSTANTIATE_TEST_SUITE_P(Sizes, ThumbnailTest,
                         ::testing::Values(ThumbnailCase{"Wide", 400, 60},
                                           ThumbnailCase{"Tall", 120, 400},
                                           ThumbnailCase{"Taskbar", 200, 120},
                                           ThumbnailCase{"Tiny", 16, 16},
                                           ThumbnailCase{"Larger", 1600, 1200}),
                         RowName());

struct ChangeCase {
    const char* name;
    void (*change)(TApplication& application, TForm1& form, FakeClock& clock);
};

void PrintTo(const ChangeCase& row, std::ostream* out) {
    *out << row.name;
}

class ChangeTest : public TaskbarPreviewTest, public ::testing::WithParamInterface<ChangeCase> {};

// Whatever changes the form's picture tells DWM its pictures are out of date.
TEST_P(ChangeTest, InvalidatesThePictures) {
    Start(S_OK);
    FakeDwm::invalidated.clear();
    GetParam().change(*application_, *form_, clock_);
    ASSERT_TRUE(PumpUntil([] { return !FakeDwm::invalidated.empty(); }));
    for (HWND window : FakeDwm::invalidated)
        EXPECT_EQ(window, Entry());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangeTest,
    ::testing::Values(
        ChangeCase{"Typing",
                   [](TApplication&, TForm1& form, FakeClock&) {
                       SendMessageA(GetDlgItem(form.Handle(), kEdit1), WM_CHAR, '9', 0);
                   }},
        ChangeCase{"ClearClicked",
                   [](TApplication&, TForm1& form, FakeClock&) {
                       SendMessageA(form.Handle(), WM_COMMAND, MAKEWPARAM(kButton4, BN_CLICKED),
                                    reinterpret_cast<LPARAM>(GetDlgItem(form.Handle(), kButton4)));
                   }},
        ChangeCase{"ClockTick",
                   [](TApplication&, TForm1&, FakeClock& clock) {
                       clock.now = {23, 59, 58}; // the next tick writes it
                   }},
        ChangeCase{"Resized",
                   [](TApplication&, TForm1& form, FakeClock&) {
                       SetWindowPos(form.Handle(), nullptr, 0, 0, 640, 360,
                                    SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
                   }},
        ChangeCase{"Minimised",
                   [](TApplication& application, TForm1&, FakeClock&) { application.Minimize(); }},
        ChangeCase{"Restored",
                   [](TApplication& application, TForm1&, FakeClock&) {
                       application.Minimize();
                       Pump();
                       FakeDwm::invalidated.clear();
                       application.Restore();
                   }}),
    RowName());

// A tick that writes what the status line already shows changes nothing: idle stays idle.
TEST_F(TaskbarPreviewTest, AnUnchangedTickInvalidatesNothing) {
    Start(S_OK);
    SendMessageA(Form(), WM_TIMER, 1, 0); // the clock's text written once
    Pump();
    FakeDwm::invalidated.clear();
    for (int tick = 0; tick < 3; ++tick) {
        SendMessageA(Form(), WM_TIMER, 1, 0);
        Pump();
    }
    EXPECT_TRUE(FakeDwm::invalidated.empty()) << FakeDwm::invalidated.size();
}

// Minimised, the form is hidden behind the entry; its pictures are still the form as it was.
TEST_F(TaskbarPreviewTest, MinimisedThePicturesAreTheFormAsItWas) {
    Start(S_OK);
    AskLivePreview();
    ASSERT_EQ(FakeDwm::livePreviews.size(), 1U);
    const Picture before = Screen(FakeDwm::livePreviews.front().picture);
    const POINT offset = ClientOffset(Form(), Entry());
    application_->Minimize();
    Pump();
    ASSERT_FALSE(IsWindowVisible(Form()));
    FakeDwm::livePreviews.clear();
    AskLivePreview();
    AskThumbnail(200, 120);
    ASSERT_EQ(FakeDwm::livePreviews.size(), 1U);
    ASSERT_EQ(FakeDwm::thumbnails.size(), 1U);
    const Handed& live = FakeDwm::livePreviews.front();
    Save(live.picture, "preview-minimised");
    EXPECT_EQ(Differing(live.picture, before), 0);
    EXPECT_EQ(live.offset.x, offset.x) << "where it will be restored";
    EXPECT_EQ(live.offset.y, offset.y);
    const Picture& thumbnail = FakeDwm::thumbnails.front().picture;
    EXPECT_EQ(Differing(thumbnail, Scaled(before, thumbnail.width, thumbnail.height)), 0);
}

// Where DWM says no, or there is none, the window works as ever and nothing is handed over.
struct RefusalCase {
    const char* name;
    HRESULT answer;
    bool dwm;
};

void PrintTo(const RefusalCase& row, std::ostream* out) {
    *out << row.name;
}

class RefusalTest : public TaskbarPreviewTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, LeavesTheWindowAsItWas) {
    Start(GetParam().answer, GetParam().dwm ? FakeDwm::Functions() : DwmFunctions{}); // computes
    EXPECT_TRUE(FakeDwm::attributesSet.empty());
    AskThumbnail(200, 120);
    AskLivePreview();
    Click(kButton4);
    Pump();
    EXPECT_EQ(Text(kEdit3), "");
    EXPECT_TRUE(FakeDwm::thumbnails.empty());
    EXPECT_TRUE(FakeDwm::livePreviews.empty());
    EXPECT_TRUE(FakeDwm::invalidated.empty());
}

INSTANTIATE_TEST_SUITE_P(Dwm, RefusalTest,
                         ::testing::Values(RefusalCase{"NotImplemented", E_NOTIMPL, true},
                                           RefusalCase{"NoDwmapi", S_OK, false}),
                         RowName());

// A DWM that takes the attributes but can do nothing more (Wine's stubs) is asked once.
TEST_F(TaskbarPreviewTest, AStubIsAskedNoMore) {
    Start(S_OK);
    FakeDwm::invalidateAnswer = E_NOTIMPL;
    FakeDwm::invalidated.clear();
    SendMessageA(Item(kEdit1), WM_CHAR, '9', 0);
    ASSERT_TRUE(PumpUntil([] { return !FakeDwm::invalidated.empty(); }));
    SendMessageA(Item(kEdit1), WM_CHAR, '8', 0);
    Click(kButton4);
    Pump();
    EXPECT_EQ(FakeDwm::invalidated.size(), 1U);
    AskThumbnail(200, 120);
    EXPECT_TRUE(FakeDwm::thumbnails.empty());
    EXPECT_EQ(Text(kEdit3), "");
}

// This system's own dwmapi.dll (Wine's: attributes taken, pictures not): the window works.
TEST_F(TaskbarPreviewTest, TheSystemsDwmLeavesTheWindowWorking) {
    const DwmFunctions dwm = SystemDwm();
    EXPECT_NE(dwm.setWindowAttribute, nullptr);
    Start(S_OK, dwm);
    AskThumbnail(200, 120);
    AskLivePreview();
    Click(kButton4);
    Pump();
    EXPECT_EQ(Text(kEdit3), "");
}

// Every picture is freed once handed over, and so is everything drawn to make it: with the
// process's GDI objects all but used up, a leak of one per picture would soon leave none.
TEST_F(TaskbarPreviewTest, PicturesLeaveNoGdiObjectBehind) {
    Start(S_OK);
    const auto gdiObjects = [] { return GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS); };
    AskThumbnail(200, 120);
    AskLivePreview();
    const Picture thumbnail = FakeDwm::thumbnails.back().picture;
    const Picture live = FakeDwm::livePreviews.back().picture;
    const DWORD before = gdiObjects(); // 0 where the count is not kept (Wine)
    std::vector<HGDIOBJ> filler;
    for (HBRUSH brush;
         filler.size() < 200000 && (brush = CreateSolidBrush(RGB(1, 2, 3))) != nullptr;)
        filler.push_back(brush);
    ASSERT_LT(filler.size(), 200000U) << "no limit to GDI objects";
    constexpr std::size_t kRoom = 40;
    for (std::size_t i = 0; i < kRoom; ++i) {
        DeleteObject(filler.back());
        filler.pop_back();
    }
    FakeDwm::thumbnails.clear();
    FakeDwm::livePreviews.clear();
    // Each picture handed over, drawn whole, and gone once the message is answered.
    const auto handedAndFreed = [](const std::vector<Handed>& handed, std::size_t count,
                                   const Picture& expected) {
        return handed.size() == count && handed.back().topDown32 &&
               Differing(handed.back().picture, expected) == 0 &&
               GetObjectType(handed.back().handle) == 0;
    };
    bool allFreed = true;
    for (std::size_t round = 1; round <= 100 && allFreed; ++round) {
        AskThumbnail(200, 120);
        allFreed = handedAndFreed(FakeDwm::thumbnails, round, thumbnail);
        AskLivePreview();
        allFreed = allFreed && handedAndFreed(FakeDwm::livePreviews, round, live);
        EXPECT_TRUE(allFreed) << "round " << round;
    }
    for (HGDIOBJ object : filler)
        DeleteObject(object);
    EXPECT_EQ(gdiObjects(), before);
}

} // namespace
} // namespace tallbrio::win32

int main(int argc, char** argv) {
    const INITCOMMONCONTROLSEX commonControls{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
    InitCommonControlsEx(&commonControls);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
