// The window's accessible objects inside the program's own process, where a reader's pointer
// is the object itself: what it answers, and that it lets go of the window as the window
// goes while a reader still holds it. Runs under Wine in an X session.

#include <windows.h>

#include <oleacc.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/fake_clock.h"

#include "core/locale_source_win32.h"
#include "win32/application.h"
#include "win32/control_ids.h"
#include "win32/form1.h"

namespace tallbrio::win32 {
namespace {

VARIANT Self() {
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
}

// A name or description as the object gives it, with its HRESULT.
std::pair<HRESULT, std::wstring>
Asked(IAccessible* object, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) {
    BSTR text = nullptr;
    const HRESULT result = (object->*get)(Self(), &text);
    std::wstring out = text != nullptr ? std::wstring(text, SysStringLen(text)) : L"";
    SysFreeString(text);
    return {result, out};
}

class AccessibleObjectTest : public ::testing::Test {
protected:
    AccessibleObjectTest() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    ~AccessibleObjectTest() override {
        form.reset();
        CoUninitialize();
    }

    IAccessible* ObjectOf(int id) const {
        IAccessible* object = nullptr;
        AccessibleObjectFromWindow(GetDlgItem(form->Handle(), id), static_cast<DWORD>(OBJID_CLIENT),
                                   IID_IAccessible, reinterpret_cast<void**>(&object));
        return object;
    }

    Win32LocaleSource locale;
    TApplication application{GetModuleHandleA(nullptr), locale, TRegionalFormats{}};
    FakeClock clock;
    std::unique_ptr<TForm1> form = std::make_unique<TForm1>(application, clock);
};

TEST_F(AccessibleObjectTest, NamesAndDescribesByTheRules) {
    IAccessible* root = ObjectOf(kButton7);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Asked(root, &IAccessible::get_accName),
              std::make_pair(S_OK, std::wstring(L"\x221A")));
    EXPECT_EQ(Asked(root, &IAccessible::get_accDescription),
              std::make_pair(S_OK, std::wstring(L"Kvadratrot")));
    root->Release();
    IAccessible* first = ObjectOf(kEdit1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Asked(first, &IAccessible::get_accName),
              std::make_pair(S_OK, std::wstring(L"Tall 1")));
    first->Release();
}

// A reader that still holds objects when the window goes is told they are gone, touches
// no window, and its release is the last reference: nothing is left behind.
TEST_F(AccessibleObjectTest, AHeldObjectOutlivesTheWindowDisconnected) {
    IAccessible* button = ObjectOf(kButton5);
    IAccessible* bar = ObjectOf(kStatusBar1);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(bar, nullptr);
    LONG panels = 0;
    EXPECT_EQ(bar->get_accChildCount(&panels), S_OK);
    EXPECT_EQ(panels, 3);

    form.reset();
    EXPECT_EQ(Asked(button, &IAccessible::get_accName).first, RPC_E_DISCONNECTED);
    EXPECT_EQ(Asked(button, &IAccessible::get_accDescription).first, RPC_E_DISCONNECTED);
    VARIANT role;
    VariantInit(&role);
    EXPECT_EQ(button->get_accRole(Self(), &role), RPC_E_DISCONNECTED);
    EXPECT_EQ(bar->get_accChildCount(&panels), RPC_E_DISCONNECTED);
    IOleWindow* window = nullptr;
    ASSERT_EQ(bar->QueryInterface(IID_IOleWindow, reinterpret_cast<void**>(&window)), S_OK);
    HWND handle = nullptr;
    EXPECT_EQ(window->GetWindow(&handle), RPC_E_DISCONNECTED);
    window->Release();
    EXPECT_EQ(button->Release(), 0u);
    EXPECT_EQ(bar->Release(), 0u);
}

} // namespace
} // namespace tallbrio::win32
