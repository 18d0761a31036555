/*
 * Answers WM_GETOBJECT for the controls' client objects with COM objects that wrap the standard
 * ones. AccessibleControls::Answer starts COM, creates a ControlObject on demand and keeps it in
 * objects_ for later requests. The object's IAccessible methods first check that it is still
 * connected, then answer from the binding or for a status panel, and otherwise forward to the
 * standard object. Disconnect must run before the window, the binding or COM goes away, because a
 * reader may hold the object longer than any of them.
 */
#include "win32/accessibility.h"

#include <commctrl.h>
#include <oleacc.h>

#include <optional>
#include <string>
#include <string_view>

#include "win32/calc_binding.h"
#include "win32/win32_text.h"

namespace tallbrio::win32 {
namespace {

constexpr LONG kPanels = static_cast<LONG>(kPanelCount);

// A child id of a VARIANT, or -1 for none a client may pass.
LONG ChildOf(const VARIANT& child) {
    // -1 is neither CHILDID_SELF (0) nor a panel (1 to kPanels), so a VARIANT of another type is
    // never taken for either.
    return child.vt == VT_I4 ? child.lVal : -1;
}

VARIANT ChildVariant(LONG child) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = child;
    return v;
}

bool Same(const char* a, const char* b) {
    // Compares characters, not pointers, so equal texts at different addresses are the same. Null
    // equals only null: a null and an empty text differ.
    return a == nullptr || b == nullptr ? a == b : std::string_view(a) == b;
}

// The caller frees the new BSTR. An empty text still yields a non-null, zero-length BSTR and S_OK;
// null means the allocation failed.
HRESULT Answer(const std::wstring& text, BSTR* out) {
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

} // namespace

// One control's client object: the standard one, with the rules' name and description, and
// for the status bar its panels as children. It keeps a reference to the standard object
// until the control goes; after that every call answers RPC_E_DISCONNECTED, as a reader in
// another process hears once the object's stubs are disconnected.
class ControlObject final : public IAccessible, public IOleWindow {
public:
    ControlObject(HWND window, Control control, IAccessible* standard, const CalcBinding& binding)
        : window_(window), control_(control), standard_(standard), binding_(&binding) {}
    ControlObject(const ControlObject&) = delete;
    ControlObject& operator=(const ControlObject&) = delete;

    // May run twice: AccessibleControls::Disconnect calls it while readers may still hold
    // references, and the last Release calls it again. The null standard_ prevents a second
    // release of the standard object and is what the IAccessible methods test.
    void Disconnect() {
        if (standard_ != nullptr)
            standard_->Release();
        standard_ = nullptr;
        binding_ = nullptr;
        window_ = nullptr;
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (object == nullptr)
            return E_POINTER;
        // The class has an IUnknown base through each of its two interfaces. COM identifies an
        // object by its IUnknown pointer, so the same one, IAccessible's, has to be returned each
        // time.
        if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDispatch) ||
            IsEqualIID(id, IID_IAccessible)) {
            *object = static_cast<IAccessible*>(this);
        } else if (IsEqualIID(id, IID_IOleWindow)) { // WindowFromAccessibleObject asks for it
            *object = static_cast<IOleWindow*>(this);
        } else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override {
        return static_cast<ULONG>(InterlockedIncrement(&references_));
    }
    ULONG STDMETHODCALLTYPE Release() override {
        const auto left = static_cast<ULONG>(InterlockedDecrement(&references_));
        if (left == 0) {
            Disconnect();
            delete this;
        }
        return left;
    }

    // IDispatch: no type information; readers call IAccessible directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT /*index*/, LCID /*locale*/,
                                          ITypeInfo** /*info*/) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID /*id*/, LPOLESTR* /*names*/, UINT /*count*/,
                                            LCID /*locale*/, DISPID* /*ids*/) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID /*member*/, REFIID /*id*/, LCID /*locale*/,
                                     WORD /*flags*/, DISPPARAMS* /*parameters*/,
                                     VARIANT* /*result*/, EXCEPINFO* /*exception*/,
                                     UINT* /*argument*/) override {
        return E_NOTIMPL;
    }

    // IOleWindow
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
        if (window_ == nullptr)
            return RPC_E_DISCONNECTED;
        *window = window_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL /*enter*/) override { return E_NOTIMPL; }

    // IAccessible: what is the program's own, then the rest from the standard object.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (standard_ == nullptr)
            return RPC_E_DISCONNECTED;
        if (name == nullptr)
            return E_POINTER;
        // Panel texts are read from the binding at each request, so no copy here needs refreshing
        // when one changes. Ids that are neither the control nor a panel go to the standard
        // object.
        if (ChildOf(child) == CHILDID_SELF)
            return Answer(Name(), name);
        if (const auto panel = Panel(child))
            return Answer(ShownText(binding_->PanelText(*panel)), name);
        return standard_->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        if (standard_ == nullptr)
            return RPC_E_DISCONNECTED;
        if (description == nullptr)
            return E_POINTER;
        const char* own = binding_->ScreenReaderTexts(control_).description;
        if (ChildOf(child) == CHILDID_SELF && own != nullptr)
            return Answer(ShownText(own), description);
        if (Panel(child)) {
            *description = nullptr;
            return S_FALSE;
        }
        return standard_->get_accDescription(child, description);
    }
    // Narrator reads an MSAA object's help as its help text: the same description.
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        if (standard_ == nullptr)
            return RPC_E_DISCONNECTED;
        // Tests the same conditions as get_accDescription, so that call returns the binding's text
        // and not the standard description. A control without its own description gets the
        // standard help.
        if (ChildOf(child) == CHILDID_SELF &&
            binding_->ScreenReaderTexts(control_).description != nullptr)
            return get_accDescription(child, help);
        if (Panel(child)) {
            *help = nullptr;
            return S_FALSE;
        }
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        if (standard_ == nullptr)
            return RPC_E_DISCONNECTED;
        if (IsStatusBar()) {
            *count = kPanels;
            return S_OK;
        }
        return standard_->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        if (standard_ == nullptr)
            return RPC_E_DISCONNECTED;
        if (Panel(child)) { // a simple element, reached through this object
            *object = nullptr;
            return S_FALSE;
        }
        return standard_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (standard_ == nullptr)
            return RPC_E_DISCONNECTED;
        if (Panel(child)) {
            *role = ChildVariant(ROLE_SYSTEM_STATICTEXT);
            return S_OK;
        }
        return standard_->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (standard_ == nullptr)
            return RPC_E_DISCONNECTED;
        if (Panel(child)) {
            *state = ChildVariant(STATE_SYSTEM_READONLY);
            return S_OK;
        }
        return standard_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        if (standard_ == nullptr)
            return RPC_E_DISCONNECTED;
        // A panel's text is its name, not a value; DISP_E_MEMBERNOTFOUND is MSAA's answer for a
        // property the element does not support.
        if (Panel(child)) {
            *value = nullptr;
            return DISP_E_MEMBERNOTFOUND;
        }
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        if (standard_ == nullptr)
            return RPC_E_DISCONNECTED;
        if (const auto panel = Panel(child)) {
            RECT part{};
            // SB_GETRECT takes a zero-based part, so child 2 asks for part 1, and fills in
            // coordinates relative to the bar.
            SendMessageW(window_, SB_GETRECT, static_cast<WPARAM>(*panel),
                         reinterpret_cast<LPARAM>(&part));
            // MSAA wants screen coordinates and a size. A part from 100 to 250 in a bar whose
            // client area starts at screen x 400 gives left 500 and width 150.
            MapWindowPoints(window_, nullptr, reinterpret_cast<POINT*>(&part), 2);
            *left = part.left;
            *top = part.top;
            *width = part.right - part.left;
            *height = part.bottom - part.top;
            return S_OK;
        }
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        if (standard_ == nullptr)
            return RPC_E_DISCONNECTED;
        if (!IsStatusBar())
            return standard_->accNavigate(direction, start, end);
        const LONG from = ChildOf(start);
        // Stays 0 when a panel has nothing in that direction, such as up or down, and so ends in
        // S_FALSE. With three panels, next from 2 gives 3, while next from 3 gives 4 and previous
        // from 1 gives 0, which are out of range too.
        LONG to = 0;
        if (from == CHILDID_SELF && direction == NAVDIR_FIRSTCHILD)
            to = 1;
        else if (from == CHILDID_SELF && direction == NAVDIR_LASTCHILD)
            to = kPanels;
        else if (from == CHILDID_SELF)
            return standard_->accNavigate(direction, start, end);
        else if (!Panel(start))
            return E_INVALIDARG;
        else if (direction == NAVDIR_NEXT || direction == NAVDIR_RIGHT)
            to = from + 1;
        else if (direction == NAVDIR_PREVIOUS || direction == NAVDIR_LEFT)
            to = from - 1;
        if (to < 1 || to > kPanels) {
            // VariantInit, not VariantClear: `end` is an out parameter and may hold anything on
            // entry.
            VariantInit(end);
            return S_FALSE;
        }
        *end = ChildVariant(to);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
        if (standard_ == nullptr)
            return RPC_E_DISCONNECTED;
        if (IsStatusBar()) {
            for (LONG i = 1; i <= kPanels; ++i) {
                LONG left = 0;
                LONG top = 0;
                LONG width = 0;
                LONG height = 0;
                accLocation(&left, &top, &width, &height, ChildVariant(i));
                // Right and bottom edges are excluded, so adjoining panels do not share a point:
                // left 500 with width 150 covers x 500 to 649. A point in no panel goes on to the
                // standard object.
                if (x >= left && x < left + width && y >= top && y < top + height) {
                    *child = ChildVariant(i);
                    return S_OK;
                }
            }
        }
        return standard_->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        if (standard_ == nullptr)
            return RPC_E_DISCONNECTED;
        if (Panel(child)) {
            *action = nullptr;
            return DISP_E_MEMBERNOTFOUND;
        }
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        if (standard_ == nullptr)
            return RPC_E_DISCONNECTED;
        if (Panel(child))
            return DISP_E_MEMBERNOTFOUND;
        return standard_->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        if (standard_ == nullptr)
            return RPC_E_DISCONNECTED;
        if (Panel(child))
            return DISP_E_MEMBERNOTFOUND;
        return standard_->accSelect(flags, child);
    }
    // From here to put_accValue the panels get no answer of their own: a child id is passed on as
    // it came.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return standard_ != nullptr ? standard_->get_accParent(parent) : RPC_E_DISCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return standard_ != nullptr ? standard_->get_accHelpTopic(file, child, topic)
                                    : RPC_E_DISCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return standard_ != nullptr ? standard_->get_accKeyboardShortcut(child, shortcut)
                                    : RPC_E_DISCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return standard_ != nullptr ? standard_->get_accFocus(child) : RPC_E_DISCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return standard_ != nullptr ? standard_->get_accSelection(children) : RPC_E_DISCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return standard_ != nullptr ? standard_->put_accName(child, name) : RPC_E_DISCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard_ != nullptr ? standard_->put_accValue(child, value) : RPC_E_DISCONNECTED;
    }

private:
    ~ControlObject() = default; // through Release only

    bool IsStatusBar() const { return control_ == Control::StatusBar1; }

    // The status panel a child id stands for, if it is one.
    std::optional<StatusPanel> Panel(const VARIANT& child) const {
        // Child ids count from 1, since 0 is the control itself, but StatusPanel counts from 0: id
        // 1 becomes 0 and id 3 becomes 2.
        const LONG id = ChildOf(child);
        if (!IsStatusBar() || id < 1 || id > kPanels)
            return std::nullopt;
        return static_cast<StatusPanel>(id - 1);
    }

    // The rules' name, or where they leave it to the control, its text as shown.
    std::wstring Name() const {
        // Null leaves the name to the control; an empty string counts as a name and is used as it
        // stands.
        const char* own = binding_->ScreenReaderTexts(control_).name;
        return ShownText(own != nullptr ? std::string(own) : binding_->Text(control_));
    }

    // The initial 1 is the reference AccessibleControls keeps in objects_ until its Disconnect.
    LONG references_ = 1;
    HWND window_;
    Control control_;
    IAccessible* standard_;
    const CalcBinding* binding_;
};

// The objects go before COM is shut down, because disconnecting them still calls into it.
// CoUninitialize must run on the thread that called CoInitializeEx in Answer, so this has to be
// destroyed there.
AccessibleControls::~AccessibleControls() {
    for (const ControlDescription& c : kControls)
        Disconnect(c.control);
    if (comStarted_)
        CoUninitialize();
}

bool AccessibleControls::Answer(HWND window, Control control, WPARAM w, LPARAM l, LRESULT& result) {
    // Only the low 32 bits count: OBJID_CLIENT is -4, and a 64-bit lParam may carry it
    // sign-extended or as 0xFFFFFFFC. Both cut down to the same DWORD.
    if (static_cast<DWORD>(l) != static_cast<DWORD>(OBJID_CLIENT))
        return false;
    // COM on the window's thread, at the first reader's first question: a program nobody
    // reads starts none of it.
    if (!comStarted_) {
        // After a failure comStarted_ stays false, so the next request tries again and the
        // destructor makes no unmatched CoUninitialize. S_FALSE, COM already started on this
        // thread, is a success that needs its CoUninitialize too.
        if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
            return false;
        comStarted_ = true;
    }
    // A reference to the slot, so the object created below is stored and shared by later requests.
    // If creation fails the slot stays null and the next request tries again.
    ControlObject*& object = objects_.at(static_cast<std::size_t>(control));
    if (object == nullptr) {
        IAccessible* standard = nullptr;
        if (FAILED(CreateStdAccessibleObject(window, OBJID_CLIENT, IID_IAccessible,
                                             reinterpret_cast<void**>(&standard))))
            return false;
        object = new ControlObject(window, control, standard, binding_);
    }
    // The reader gets references of its own; the one in objects_ stays here. A failure comes back
    // as an error code in the same value.
    result = LresultFromObject(IID_IAccessible, w, static_cast<IAccessible*>(object));
    return true;
}

void AccessibleControls::Disconnect(Control control) {
    ControlObject*& object = objects_.at(static_cast<std::size_t>(control));
    if (object == nullptr)
        return;
    // Releasing alone would not do: a reader's reference may keep the object alive, and it must
    // already have let go of the window and the binding.
    object->Disconnect();
    // Readers in other processes let go of it through their stubs, which this releases.
    CoDisconnectObject(static_cast<IAccessible*>(object), 0);
    object->Release();
    // The empty slot makes a repeated Disconnect do nothing and lets Answer create a new object.
    object = nullptr;
}

void AnnounceTexts(HWND control, const AccessibleTexts& before, const AccessibleTexts& after) {
    if (!Same(before.name, after.name))
        NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, control, OBJID_CLIENT, CHILDID_SELF);
    if (!Same(before.description, after.description))
        NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, control, OBJID_CLIENT, CHILDID_SELF);
}

void AnnouncePanelText(HWND bar, StatusPanel panel) {
    // The reverse of the mapping in ControlObject::Panel: StatusPanel 0 is child 1. The binding
    // should hold the new text by now, as a reader may answer the event by asking for the name.
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, bar, OBJID_CLIENT, static_cast<LONG>(panel) + 1);
}

} // namespace tallbrio::win32
