// The GUIDs of the annotation service, defined here from oleacc.h: the
// program links no COM library, it loads them when a reader asks.
#include <initguid.h>

#include "accessibility.h"

#include <objbase.h>
#include <oleacc.h>

#include <optional>
#include <string_view>
#include <utility>

#include "forwarding_accessible.h"

namespace win32 {

namespace {

// UI Automation's LiveSetting property and its value Polite, which oleacc
// hands to UIA clients when set as an annotation on systems that have it.
DEFINE_GUID(kLiveSettingProperty, 0xc12bcd8e, 0x2a8e, 0x4950, 0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb);
constexpr LONG kPolite = 1;
// EVENT_OBJECT_LIVEREGIONCHANGED, Windows 8 on; older systems ignore it.
constexpr DWORD kLiveRegionChanged = 0x8019;

// Where a described control keeps its entry and the procedure under ours.
constexpr wchar_t kEntryProperty[] = L"Quotientling.Accessible";
constexpr wchar_t kPreviousProperty[] = L"Quotientling.AccessibleNext";

// Leading and trailing spaces are cut, inner ones kept. For " Eingabe " the buffer gets 9 + 1
// characters, since GetWindowTextW also writes a terminator, and is cut back to the 9 copied. The
// first non-space is at 1 and the last at 7, so substr(1, 7) gives "Eingabe".
std::wstring CaptionWithoutPadding(HWND window)
{
    std::wstring caption(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    caption.resize(static_cast<std::size_t>(GetWindowTextW(window, caption.data(), static_cast<int>(caption.size()))));
    const std::size_t first = caption.find_first_not_of(L' ');
    // An empty or all-space caption ends here; substr with npos as its start would throw.
    if (first == std::wstring::npos)
        return {};
    return caption.substr(first, caption.find_last_not_of(L' ') - first + 1);
}

// Has the shape of the state function in AccessibleFacts, so HideFromReaders can store it there;
// the window passed in makes no difference.
long Invisible(HWND) { return STATE_SYSTEM_INVISIBLE; }

}  // namespace

Accessibility::~Accessibility()
{
    // A control that outlives its describer keeps its own procedure, or
    // forwards everything when another took over since.
    for (const auto& entry : entries_) {
        // Entries stay in the list after their window is destroyed, so a handle may no longer name
        // a window by now.
        if (!IsWindow(entry->window))
            continue;
        // The property holds a raw pointer to an entry about to be freed. Once it is gone,
        // AnswerProc finds no entry and only forwards.
        RemovePropW(entry->window, kEntryProperty);
        // Restoring is right only while AnswerProc is on top. If another subclass sits above it,
        // that one still calls AnswerProc, which then needs kPreviousProperty to forward, so the
        // property stays.
        if (GetWindowLongPtrW(entry->window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&AnswerProc)) {
            SetWindowLongPtrW(entry->window, GWLP_WNDPROC,
                              reinterpret_cast<LONG_PTR>(GetPropW(entry->window, kPreviousProperty)));
            RemovePropW(entry->window, kPreviousProperty);
        }
    }
    // The service is a COM object and has to be released before the apartment is closed below.
    if (services_)
        services_->Release();
    // Set only when CoInitializeEx succeeded, which includes S_FALSE for a thread already
    // initialized the same way; each such success needs its own CoUninitialize.
    if (comStarted_)
        if (const auto uninitialize = ole32_.Find<decltype(::CoUninitialize)>("CoUninitialize"))
            uninitialize();
}

// Finds the control's entry or makes one and takes over its window procedure, so a control is
// subclassed only once however often it is described. The entries are held by unique_ptr because
// the window property keeps their address, which must survive the vector growing.
Accessibility::Entry& Accessibility::EntryFor(HWND window)
{
    for (const auto& entry : entries_)
        if (entry->window == window)
            return *entry;
    entries_.push_back(std::make_unique<Entry>(Entry{this, window, std::make_shared<AccessibleFacts>(), false, false}));
    Entry& entry = *entries_.back();
    SetPropW(window, kEntryProperty, &entry);
    // The inner call runs first: it installs AnswerProc and returns the procedure it replaced,
    // which is the value stored.
    SetPropW(window, kPreviousProperty, reinterpret_cast<HANDLE>(SetWindowLongPtrW(
                                            window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AnswerProc))));
    return entry;
}

void Accessibility::Describe(HWND window, const std::wstring& name, const std::wstring& description, long role)
{
    if (!window)
        return;
    Entry& entry = EntryFor(window);
    AccessibleFacts& facts = *entry.facts;
    const auto given = [](const std::wstring& text) {
        return text.empty() ? std::nullopt : std::optional<std::wstring>(text);
    };
    // Compared before the facts are overwritten, so that describing a control again with the same
    // values does not go to the service again.
    const bool changed = facts.name != given(name) || facts.description != given(description) || facts.role != role;
    facts.name = given(name);
    facts.description = given(description);
    facts.role = role;
    // Without the service the facts are only stored; Start applies them once it has one.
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

void Accessibility::HideFromReaders(HWND caption)
{
    if (!caption)
        return;
    Entry& entry = EntryFor(caption);
    entry.hidden = true;
    // Only the objects answered through AnswerProc carry this state; Apply passes no state to the
    // service, so it is not called here.
    entry.facts->state = Invisible;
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
    // Set before the attempt, so a failed one is not repeated at each later request.
    started_ = true;
    const auto initialize = ole32_.Find<decltype(::CoInitializeEx)>("CoInitializeEx");
    const auto create = ole32_.Find<decltype(::CoCreateInstance)>("CoCreateInstance");
    if (!initialize || !create)
        return;
    // The thread's apartment, which the annotation service needs; a thread
    // already in one keeps it.
    comStarted_ = SUCCEEDED(initialize(nullptr, COINIT_APARTMENTTHREADED));
    void* services = nullptr;
    // On failure services_ stays null and nothing is annotated, but AnswerProc can still answer
    // with the stored names.
    if (FAILED(create(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices, &services)))
        return;
    services_ = static_cast<IAccPropServices*>(services);
    for (const auto& entry : entries_)
        Apply(*entry);
}

// Needs services_ to be set; callers check that first.
void Accessibility::Apply(const Entry& entry)
{
    // Each property on its own: a system that lacks one still takes the rest.
    const auto setText = [&](const MSAAPROPID& property, const std::wstring& text) {
        // An empty text clears the annotation, which lets the system's own name or description
        // through again instead of a blank one.
        if (text.empty())
            services_->ClearHwndProps(entry.window, OBJID_CLIENT, CHILDID_SELF, const_cast<MSAAPROPID*>(&property), 1);
        else
            services_->SetHwndPropStr(entry.window, OBJID_CLIENT, CHILDID_SELF, property, text.c_str());
    };
    const AccessibleFacts& facts = *entry.facts;
    setText(PROPID_ACC_NAME, facts.name.value_or(L""));
    setText(PROPID_ACC_DESCRIPTION, facts.description.value_or(L""));
    if (facts.role)
        services_->SetHwndProp(entry.window, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_ROLE, LongVariant(facts.role));
    if (entry.live)
        services_->SetHwndProp(entry.window, OBJID_CLIENT, CHILDID_SELF, kLiveSettingProperty, LongVariant(kPolite));
}

void Accessibility::Announce(HWND announcer, const std::wstring& message)
{
    if (!announcer)
        return;
    // Text and name are renewed before the events go out, so a reader that reacts by asking for
    // the name gets the new one. The same message twice is still announced, as AnnounceChange does
    // not depend on a change.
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

// The facts are made anew for each request, so a caption changed later is read correctly without
// an entry. Requests for other objects get 0 from OwnObject and go on to the previous procedure.
LRESULT Accessibility::GroupBoxProc(const WindowSubclass& subclass, HWND box, UINT message, WPARAM wParam,
                                    LPARAM lParam)
{
    if (message == WM_GETOBJECT) {
        auto facts = std::make_shared<AccessibleFacts>();
        facts->role = ROLE_SYSTEM_GROUPING;
        facts->name = CaptionWithoutPadding(box);
        if (const LRESULT object = subclass.OwnerAs<Accessibility>()->OwnObject(box, wParam, lParam, std::move(facts)))
            return object;
    }
    return subclass.CallPrevious(box, message, wParam, lParam);
}

LRESULT CALLBACK Accessibility::AnswerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Read up front, because the WM_NCDESTROY branch removes the property and the last message
    // must still be forwarded.
    const auto previous = reinterpret_cast<WNDPROC>(GetPropW(window, kPreviousProperty));
    if (message == WM_GETOBJECT)
        if (const auto* entry = static_cast<const Entry*>(GetPropW(window, kEntryProperty))) {
            if (const LRESULT object = entry->owner->OwnObject(window, wParam, lParam, entry->facts))
                return object;
            // A reader walking the parent's children meets the window
            // object first; it says invisible too, or the caption is heard.
            if (entry->hidden && static_cast<LONG>(lParam) == OBJID_WINDOW)
                if (const LRESULT object = entry->owner->StandardObject(window, wParam, OBJID_WINDOW, entry->facts))
                    return object;
        }
    if (message == WM_NCDESTROY) {
        // The window's last message: it gets its own procedure back, if
        // nothing took over since, and the properties go.
        RemovePropW(window, kEntryProperty);
        RemovePropW(window, kPreviousProperty);
        if (GetWindowLongPtrW(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&AnswerProc))
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    }
    return previous ? CallWindowProcW(previous, window, message, wParam, lParam)
                    : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Accessibility::OwnObject(HWND control, WPARAM flags, LPARAM objectId,
                                 std::shared_ptr<const AccessibleFacts> facts)
{
    // Comes before the check of the object id, so a request for any object of the control starts
    // the service.
    Start();
    // Object ids are negative 32-bit numbers, OBJID_CLIENT being -4. The cast makes the comparison
    // hold whether lParam arrives sign-extended or as 0xFFFFFFFC.
    if (static_cast<LONG>(objectId) != OBJID_CLIENT)
        return 0;
    return StandardObject(control, flags, OBJID_CLIENT, std::move(facts));
}

LRESULT Accessibility::StandardObject(HWND control, WPARAM flags, LONG objectId,
                                      std::shared_ptr<const AccessibleFacts> facts)
{
    const auto createStandard = oleacc_.Find<decltype(::CreateStdAccessibleObject)>("CreateStdAccessibleObject");
    const auto result = oleacc_.Find<decltype(::LresultFromObject)>("LresultFromObject");
    const auto allocString = oleaut32_.Find<SysAllocStringFunction>("SysAllocString");
    // With 0 the callers fall back to the control's previous procedure, so the reader gets the
    // system's answer.
    if (!createStandard || !result || !allocString)
        return 0;
    void* standard = nullptr;
    if (FAILED(createStandard(control, objectId, __uuidof(IAccessible), &standard)) || !standard)
        return 0;
    IAccessible* object = ForwardAccessible(static_cast<IAccessible*>(standard), control, std::move(facts), allocString);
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
