// The names, descriptions and live regions screen readers get from the Win32 controls.
#include "win32_accessible.h"

#include <commctrl.h>
#include <oleacc.h>

#include <atomic>

namespace gui::win32 {
namespace {

constexpr UINT_PTR SubclassId = 0x4B41;  // any number unique among this control's subclasses

// Interface ids through __uuidof: MinGW's oleacc import library also exports IID_IAccessible, but
// as a code thunk, so that name can link to the wrong bytes.

bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// The system's accessible object for a control, answering with another name and description for
// the control itself; everything else (role, state, value, location, navigation) is the system's.
class NamedAccessible final : public IAccessible, public IOleWindow {
public:
    // Takes over the caller's reference to `standard` without an AddRef, and the destructor gives
    // it up. `texts` is copied, so the object does not depend on the subclass's own copy.
    NamedAccessible(HWND control, IAccessible* standard, const AccessibleTexts& texts)
        : control_(control), standard_(standard), texts_(texts) {}

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (object == nullptr) return E_POINTER;
        // Both bases derive from IUnknown, so a plain cast to it would be ambiguous. IUnknown is
        // answered through the IAccessible base, whichever base the caller asks from, because COM
        // compares those pointers to tell whether two interfaces belong to one object.
        if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible))
            *object = static_cast<IAccessible*>(this);
        else if (id == __uuidof(IOleWindow))
            *object = static_cast<IOleWindow*>(this);
        else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        // The pointer handed out carries a reference of its own, which the caller releases.
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is read once, from the decrement itself. After `delete this` no member may be
        // touched, so the local value is returned.
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return standard_->GetTypeInfoCount(count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override {
        return standard_->GetIDsOfNames(id, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argument) override {
        return standard_->Invoke(member, id, locale, flags, parameters, result, exception, argument);
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        // Only the control itself gets the replaced name; a child element's id goes on to the
        // system's object.
        if (!IsSelf(child)) return standard_->get_accName(child, name);
        if (name == nullptr) return E_POINTER;
        *name = SysAllocString(texts_.Name.c_str());
        // An empty Name still yields a valid empty string, so null here means that the allocation
        // failed. The caller frees the string.
        return *name != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard_->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override { return standard_->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return standard_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
        // Unlike the name, an empty description is not passed on as empty: the system's object
        // answers instead.
        if (!IsSelf(child) || texts_.Description.empty()) return standard_->get_accDescription(child, text);
        if (text == nullptr) return E_POINTER;
        *text = SysAllocString(texts_.Description.c_str());
        return *text != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return standard_->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return standard_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return standard_->get_accFocus(child); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return standard_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override {
        return standard_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return standard_->accDoDefaultAction(child);
    }
    // Setting the name goes to the system's object and leaves `texts_` alone, so get_accName keeps
    // answering with the name given at construction.
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return standard_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard_->put_accValue(child, value);
    }

    // IOleWindow, through which WindowFromAccessibleObject finds the control
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
        // The handle comes from the constructor, not from the system's object, so no further call
        // is needed to find the window.
        if (window == nullptr) return E_POINTER;
        *window = control_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

private:
    // Private, so that Release is the one way to destroy the object: it can be neither put on the
    // stack nor deleted from outside while a client still holds a reference.
    ~NamedAccessible() { standard_->Release(); }

    HWND control_;
    IAccessible* standard_;  // owned
    // A copy rather than a pointer: a client may hold this object after the control is gone, when
    // NamedProcedure has already deleted the subclass's texts.
    AccessibleTexts texts_;
    // Starts at 1 for the reference of whoever calls `new`. Atomic, so that clients on different
    // threads can add and release references without losing a count.
    std::atomic<ULONG> references_{1};
};

// The subclass procedure that SetAccessibleTexts installs; `data` is the heap copy of the texts
// made there. It answers requests for the client object with a NamedAccessible, frees the texts
// when the control dies, and passes everything else down the subclass chain.
LRESULT CALLBACK NamedProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    const auto* texts = reinterpret_cast<const AccessibleTexts*>(data);
    // The object id arrives as a DWORD in lParam.
    if (message == WM_GETOBJECT && static_cast<DWORD>(lParam) == static_cast<DWORD>(OBJID_CLIENT)) {
        // OBJID_CLIENT is negative, so it may arrive sign-extended (0xFFFFFFFFFFFFFFFC) or not
        // (0x00000000FFFFFFFC) in a 64-bit lParam. Cut to a DWORD, both are 0xFFFFFFFC and match.
        IAccessible* standard = nullptr;
        if (SUCCEEDED(CreateStdAccessibleObject(control, OBJID_CLIENT, __uuidof(IAccessible),
                                                reinterpret_cast<void**>(&standard)))) {
            // A new object for each request; it now owns `standard`, which must not be released
            // here as well.
            auto* named = new NamedAccessible(control, standard, *texts);
            const LRESULT result = LresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(named));
            // Drops the creator's reference. If LresultFromObject succeeded, the references it
            // took keep the object alive for the client; if it failed, this is the last one, and
            // the object goes together with the system's object it wraps.
            named->Release();
            if (result > 0) return result;  // else the system's own answer below
        }
    }
    // WM_NCDESTROY is the last message a window gets, so no later request can need the texts. The
    // subclass is removed before they are deleted, and the message still goes on to
    // DefSubclassProc so that the control can finish its own cleanup.
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(control, NamedProcedure, SubclassId);
        delete texts;
    }
    return DefSubclassProc(control, message, wParam, lParam);
}

}  // namespace

// Must run on the thread that created `control`, since SetWindowSubclass does not work across
// threads.
void SetAccessibleTexts(HWND control, const AccessibleTexts& texts) {
    auto* owned = new AccessibleTexts(texts);
    // Once the subclass is installed the copy belongs to it, until WM_NCDESTROY. If installing
    // fails, nothing else would free the copy, and the control keeps the name Windows derives.
    if (!SetWindowSubclass(control, NamedProcedure, SubclassId, reinterpret_cast<DWORD_PTR>(owned))) delete owned;
}

HWND CreateLiveRegion(HWND parent) {
    // Shown but of no size: a screen reader may pass over a hidden object, and nothing is drawn.
    HWND region = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_NOPREFIX, 0, 0, 0, 0, parent, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    // Say accepts a null region, so a caller can pass this result on unchecked.
    if (region == nullptr) return nullptr;
    // UI Automation's LiveSetting property and its value Polite (UIAutomationClient.h), which
    // MinGW's headers lack; the annotation service's class and interface ids, by value as above.
    constexpr GUID LiveSettingProperty = {0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
    constexpr long Polite = 1;
    constexpr GUID AccPropServicesClass = {0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
    constexpr GUID AccPropServicesInterface = {0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
    IAccPropServices* services = nullptr;
    // Needs COM initialized on this thread. If the service cannot be had, the region is returned
    // all the same, just without the polite setting, and Say still raises its event.
    if (SUCCEEDED(CoCreateInstance(AccPropServicesClass, nullptr, CLSCTX_INPROC_SERVER, AccPropServicesInterface,
                                   reinterpret_cast<void**>(&services)))) {
        VARIANT live;
        VariantInit(&live);
        live.vt = VT_I4;
        live.lVal = Polite;
        // The property is set on the same object, OBJID_CLIENT and CHILDID_SELF, that Say names in
        // its event. It belongs to the window rather than to `services`, which can therefore be
        // released at once.
        services->SetHwndProp(region, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, LiveSettingProperty, live);
        services->Release();
    }
    return region;
}

// Sets the text first and raises the event second, because a screen reader reads the region when
// the event reaches it and would otherwise find the previous text. The event is raised even if the
// text is the same as before.
void Say(HWND liveRegion, const std::wstring& text) {
    if (liveRegion == nullptr) return;
    SetWindowTextW(liveRegion, text.c_str());
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, liveRegion, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace gui::win32
