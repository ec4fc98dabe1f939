// The GUIDs of the annotation service, defined here from oleacc.h: the
// program links no COM library, it loads them when a reader asks.
#include <initguid.h>

#include "accessibility.h"

#include <objbase.h>
#include <oleacc.h>

#include <string_view>
#include <utility>

namespace win32 {

namespace {

// UI Automation's LiveSetting property and its value Polite, which oleacc
// hands to UIA clients when set as an annotation on systems that have it.
DEFINE_GUID(kLiveSettingProperty, 0xc12bcd8e, 0x2a8e, 0x4950, 0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb);
constexpr LONG kPolite = 1;
// EVENT_OBJECT_LIVEREGIONCHANGED, Windows 8 on; older systems ignore it.
constexpr DWORD kLiveRegionChanged = 0x8019;

using SysAllocStringFunction = BSTR WINAPI(const OLECHAR*);

VARIANT LongVariant(LONG value)
{
    VARIANT variant{};
    variant.vt = VT_I4;
    variant.lVal = value;
    return variant;
}

std::wstring CaptionWithoutPadding(HWND window)
{
    std::wstring caption(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    caption.resize(static_cast<std::size_t>(GetWindowTextW(window, caption.data(), static_cast<int>(caption.size()))));
    const std::size_t first = caption.find_first_not_of(L' ');
    if (first == std::wstring::npos)
        return {};
    return caption.substr(first, caption.find_last_not_of(L' ') - first + 1);
}

bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// The system's object for a control with a role and name of the program's,
// and its description and default action where it has them; everything else
// is the system's.
class OwnAccessible final : public IAccessible {
public:
    OwnAccessible(IAccessible* inner, HWND control, long role, std::wstring name, const wchar_t* description,
                  const wchar_t* action, UINT command, const wchar_t* shortcut, Accessibility::StateFunction* state,
                  SysAllocStringFunction* allocString)
        : inner_(inner), control_(control), role_(role), name_(std::move(name)), description_(description),
          action_(action), command_(command), shortcut_(shortcut), state_(state), allocString_(allocString)
    {
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible)) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        // The window and child enumeration stay the system object's.
        return inner_->QueryInterface(id, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) {
            inner_->Release();
            delete this;
        }
        return static_cast<ULONG>(left);
    }

    // IDispatch: not offered; clients use the interface's own methods.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        if (count)
            *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }

    // IAccessible: the program's own answers.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        return IsSelf(child) ? Text(name_.c_str(), name) : inner_->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override
    {
        return IsSelf(child) && description_ ? Text(description_, description)
                                             : inner_->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        if (!IsSelf(child))
            return inner_->get_accRole(child, role);
        if (!role)
            return E_POINTER;
        *role = LongVariant(role_);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        return IsSelf(child) && action_ ? Text(action_, action) : inner_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        if (!IsSelf(child) || !action_)
            return inner_->accDoDefaultAction(child);
        if (!IsWindowEnabled(control_))
            return E_FAIL;
        // Posted: the reader's call returns before the click's work (a print
        // dialog, the info window) begins.
        PostMessageW(GetParent(control_), WM_COMMAND,
                     MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(control_)), static_cast<WORD>(command_)),
                     reinterpret_cast<LPARAM>(control_));
        return S_OK;
    }

    // IAccessible: the system's.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return inner_->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override { return inner_->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override
    {
        return inner_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override
    {
        return inner_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        const HRESULT result = inner_->get_accState(child, state);
        if (SUCCEEDED(result) && IsSelf(child) && state_ && state && state->vt == VT_I4)
            state->lVal |= state_(control_);
        return result;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override { return inner_->get_accHelp(child, help); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override
    {
        return inner_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override
    {
        return IsSelf(child) && shortcut_ ? Text(shortcut_, shortcut) : inner_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return inner_->get_accFocus(child); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override { return inner_->get_accSelection(children); }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override { return inner_->accSelect(flags, child); }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override
    {
        return inner_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override
    {
        return inner_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override
    {
        return inner_->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    ~OwnAccessible() = default;

    HRESULT Text(const wchar_t* text, BSTR* out) const
    {
        if (!out)
            return E_POINTER;
        *out = allocString_(text);
        return *out ? S_OK : E_OUTOFMEMORY;
    }

    LONG references_ = 1;
    IAccessible* inner_;
    HWND control_;
    long role_;
    std::wstring name_;
    const wchar_t* description_;
    const wchar_t* action_;
    UINT command_;
    const wchar_t* shortcut_;
    Accessibility::StateFunction* state_;
    SysAllocStringFunction* allocString_;
};

}  // namespace

Accessibility::~Accessibility()
{
    if (services_)
        services_->Release();
    if (comStarted_)
        if (const auto uninitialize = ole32_.Find<decltype(::CoUninitialize)>("CoUninitialize"))
            uninitialize();
}

Accessibility::Entry& Accessibility::EntryFor(HWND window)
{
    for (Entry& entry : entries_)
        if (entry.window == window)
            return entry;
    entries_.push_back(Entry{window, {}, {}, 0, false});
    return entries_.back();
}

void Accessibility::Describe(HWND window, const std::wstring& name, const std::wstring& description, long role)
{
    if (!window)
        return;
    Entry& entry = EntryFor(window);
    const bool changed = entry.name != name || entry.description != description || entry.role != role;
    entry.name = name;
    entry.description = description;
    entry.role = role;
    if (changed && services_)
        Apply(entry);
}

void Accessibility::MarkPoliteLiveRegion(HWND window)
{
    if (!window)
        return;
    Entry& entry = EntryFor(window);
    entry.live = true;
    if (services_)
        Apply(entry);
}

void Accessibility::StartIfScreenReader()
{
    BOOL running = FALSE;
    if (SystemParametersInfoW(SPI_GETSCREENREADER, 0, &running, 0) && running)
        Start();
}

void Accessibility::Start()
{
    if (started_)
        return;
    started_ = true;
    const auto initialize = ole32_.Find<decltype(::CoInitializeEx)>("CoInitializeEx");
    const auto create = ole32_.Find<decltype(::CoCreateInstance)>("CoCreateInstance");
    if (!initialize || !create)
        return;
    // The thread's apartment, which the annotation service needs; a thread
    // already in one keeps it.
    comStarted_ = SUCCEEDED(initialize(nullptr, COINIT_APARTMENTTHREADED));
    void* services = nullptr;
    if (FAILED(create(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices, &services)))
        return;
    services_ = static_cast<IAccPropServices*>(services);
    for (const Entry& entry : entries_)
        Apply(entry);
}

void Accessibility::Apply(const Entry& entry)
{
    // Each property on its own: a system that lacks one still takes the rest.
    const auto setText = [&](const MSAAPROPID& property, const std::wstring& text) {
        if (text.empty())
            services_->ClearHwndProps(entry.window, OBJID_CLIENT, CHILDID_SELF, const_cast<MSAAPROPID*>(&property), 1);
        else
            services_->SetHwndPropStr(entry.window, OBJID_CLIENT, CHILDID_SELF, property, text.c_str());
    };
    setText(PROPID_ACC_NAME, entry.name);
    setText(PROPID_ACC_DESCRIPTION, entry.description);
    if (entry.role)
        services_->SetHwndProp(entry.window, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_ROLE, LongVariant(entry.role));
    if (entry.live)
        services_->SetHwndProp(entry.window, OBJID_CLIENT, CHILDID_SELF, kLiveSettingProperty, LongVariant(kPolite));
}

LRESULT Accessibility::PressableObject(HWND control, WPARAM flags, LPARAM objectId, long role, const wchar_t* name,
                                       const wchar_t* description, const wchar_t* action, UINT command,
                                       const wchar_t* shortcut, StateFunction* state)
{
    return OwnObject(control, flags, objectId, role, name, description, action, command, shortcut, state);
}

void Accessibility::Announce(HWND announcer, const std::wstring& message)
{
    if (!announcer)
        return;
    SetWindowTextW(announcer, message.c_str());
    Describe(announcer, message);
    MarkPoliteLiveRegion(announcer);
    AnnounceChange(announcer);
}

void Accessibility::NameGroupBoxByCaption(HWND box)
{
    if (!box)
        return;
    groupBoxes_.push_back(std::make_unique<WindowSubclass>());
    groupBoxes_.back()->Attach(box, GroupBoxProc, this);
}

LRESULT Accessibility::GroupBoxProc(const WindowSubclass& subclass, HWND box, UINT message, WPARAM wParam,
                                    LPARAM lParam)
{
    if (message == WM_GETOBJECT) {
        if (const LRESULT object = subclass.OwnerAs<Accessibility>()->OwnObject(
                box, wParam, lParam, ROLE_SYSTEM_GROUPING, CaptionWithoutPadding(box), nullptr, nullptr, 0))
            return object;
    }
    return subclass.CallPrevious(box, message, wParam, lParam);
}

LRESULT Accessibility::OwnObject(HWND control, WPARAM flags, LPARAM objectId, long role, std::wstring name,
                                 const wchar_t* description, const wchar_t* action, UINT command,
                                 const wchar_t* shortcut, StateFunction* state)
{
    Start();
    if (static_cast<LONG>(objectId) != OBJID_CLIENT)
        return 0;
    const auto createStandard = oleacc_.Find<decltype(::CreateStdAccessibleObject)>("CreateStdAccessibleObject");
    const auto result = oleacc_.Find<decltype(::LresultFromObject)>("LresultFromObject");
    const auto allocString = oleaut32_.Find<SysAllocStringFunction>("SysAllocString");
    if (!createStandard || !result || !allocString)
        return 0;
    void* standard = nullptr;
    if (FAILED(createStandard(control, OBJID_CLIENT, __uuidof(IAccessible), &standard)) || !standard)
        return 0;
    auto* object = new OwnAccessible(static_cast<IAccessible*>(standard), control, role, std::move(name), description,
                                     action, command, shortcut, state, allocString);
    const LRESULT answer = result(__uuidof(IAccessible), flags, object);
    object->Release();  // the answer holds its own reference
    return answer;
}

void Accessibility::AnnounceChange(HWND label)
{
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, label, OBJID_CLIENT, CHILDID_SELF);
    NotifyWinEvent(kLiveRegionChanged, label, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace win32
