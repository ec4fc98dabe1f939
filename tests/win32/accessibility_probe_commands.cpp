// Commands that read a window as a screen reader does, through MSAA. Records:
//
//   acc     ID HWND CLASS ROLE NAME DESCRIPTION ACTION SHORTCUT STATE WINDOWSTATE
//           the window's client object (ID "window") and that of every
//           control ("acc TITLE"), as AccessibleObjectFromWindow gives them;
//           ROLE is the ROLE_SYSTEM_* number, ACTION the default action's
//           name, SHORTCUT the keyboard shortcut, STATE the STATE_SYSTEM_*
//           bits in hex, WINDOWSTATE those of the window object, which a
//           reader walking the parent's children meets first; a field the
//           object does not answer is empty
//   did     ID HRESULT                         "do TITLE ID": the control's
//           default action (accDoDefaultAction), the result in hex
//   ready                                      "events TITLE SECONDS": the
//           hooks are in; then for SECONDS each event, as it comes:
//   event   KIND ID NAME                       KIND namechange or liveregion,
//           ID the control's, NAME the object's name when it is read, in
//           the order the events came
//
// The events are caught out of context (SetWinEventHook from this process),
// as a screen reader of its own process catches them.
#include <array>
#include <deque>
#include <string>

#include "probe.h"

#include <oleacc.h>  // after windows.h, which probe.h brings

namespace probe {
namespace {

// EVENT_OBJECT_LIVEREGIONCHANGED, which the headers offer only for
// Windows 8 on.
constexpr DWORD kLiveRegionChanged = 0x8019;

struct ComApartment {
    ComApartment() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    ~ComApartment() { CoUninitialize(); }
};

std::wstring TakeText(BSTR text)
{
    std::wstring result = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
    SysFreeString(text);
    return result;
}

VARIANT Self()
{
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
}

IAccessible* ClientObject(HWND window, LONG objectId = OBJID_CLIENT)
{
    IAccessible* object = nullptr;
    const HRESULT result = AccessibleObjectFromWindow(window, static_cast<DWORD>(objectId), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object));
    if (FAILED(result)) {
        wchar_t hex[16];
        wsprintfW(hex, L"%08lx", static_cast<unsigned long>(result));
        Print({L"failed", hex});
        return nullptr;
    }
    return object;
}

std::wstring NameOf(IAccessible* object, VARIANT child)
{
    BSTR text = nullptr;
    return SUCCEEDED(object->get_accName(child, &text)) ? TakeText(text) : std::wstring();
}

std::wstring StateOf(IAccessible* object)
{
    VARIANT state{};
    if (FAILED(object->get_accState(Self(), &state)) || state.vt != VT_I4)
        return {};
    wchar_t hex[16];
    wsprintfW(hex, L"%lx", static_cast<unsigned long>(state.lVal));
    return hex;
}

std::wstring WindowStateOf(HWND window)
{
    IAccessible* object = ClientObject(window, OBJID_WINDOW);
    if (!object)
        return {};
    std::wstring state = StateOf(object);
    object->Release();
    return state;
}

void PrintObject(std::wstring_view id, HWND window)
{
    IAccessible* object = ClientObject(window);
    if (!object) {
        Print({L"acc", id, Handle(window), ClassName(window), L"", L"", L"", L"", L"", L"", WindowStateOf(window)});
        return;
    }
    const VARIANT self = Self();
    VARIANT role{};
    std::wstring roleText;
    if (SUCCEEDED(object->get_accRole(self, &role)) && role.vt == VT_I4)
        roleText = Number(role.lVal);
    BSTR description = nullptr, action = nullptr;
    const std::wstring descriptionText =
        SUCCEEDED(object->get_accDescription(self, &description)) ? TakeText(description) : std::wstring();
    const std::wstring actionText =
        SUCCEEDED(object->get_accDefaultAction(self, &action)) ? TakeText(action) : std::wstring();
    BSTR shortcut = nullptr;
    const std::wstring shortcutText =
        SUCCEEDED(object->get_accKeyboardShortcut(self, &shortcut)) ? TakeText(shortcut) : std::wstring();
    Print({L"acc", id, Handle(window), ClassName(window), roleText, NameOf(object, self), descriptionText,
           actionText, shortcutText, StateOf(object), WindowStateOf(window)});
    object->Release();
}

int Objects(Args args)
{
    if (args.empty())
        Fail(L"acc: TITLE missing");
    const ComApartment com;
    const HWND main = FindMainWindow(args[0], 20000);
    // The window first, as a reader meets it: that is what wakes the
    // program's annotations.
    PrintObject(L"window", main);
    for (HWND control : Descendants(main))
        PrintObject(Number(GetDlgCtrlID(control)), control);
    return 0;
}

int DoDefaultAction(Args args)
{
    if (args.size() < 2)
        Fail(L"do: TITLE ID missing");
    const ComApartment com;
    const HWND main = FindMainWindow(args[0], 20000);
    HWND control = nullptr;
    for (HWND candidate : Descendants(main))
        if (GetDlgCtrlID(candidate) == ToInt(args[1]))
            control = candidate;
    if (!control)
        Fail(L"do: no such control");
    IAccessible* object = ClientObject(control);
    if (!object)
        Fail(L"do: no accessible object");
    const HRESULT result = object->accDoDefaultAction(Self());
    object->Release();
    wchar_t hex[16];
    wsprintfW(hex, L"%08lx", static_cast<unsigned long>(result));
    Print({L"did", args[1], hex});
    return 0;
}

struct Event {
    DWORD kind;
    HWND window;
    LONG objectId, childId;
};

// Reading an event's name asks the program across processes, and while this
// thread waits for its answer the next event's callback may come in: the
// events are read one after the other, in the order they came.
void Report(const Event& event)
{
    std::wstring name;
    IAccessible* object = nullptr;
    VARIANT child{};
    if (SUCCEEDED(AccessibleObjectFromEvent(event.window, static_cast<DWORD>(event.objectId),
                                            static_cast<DWORD>(event.childId), &object, &child)) && object) {
        name = NameOf(object, child);
        object->Release();
    }
    Print({L"event", event.kind == kLiveRegionChanged ? L"liveregion" : L"namechange",
           Number(GetDlgCtrlID(event.window)), name});
}

void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG objectId, LONG childId, DWORD, DWORD)
{
    static std::deque<Event> waiting;
    static bool reading = false;
    if (!window || objectId != OBJID_CLIENT)
        return;
    waiting.push_back({event, window, objectId, childId});
    if (reading)
        return;
    reading = true;
    while (!waiting.empty()) {
        const Event next = waiting.front();
        waiting.pop_front();
        Report(next);
    }
    reading = false;
}

int Events(Args args)
{
    if (args.size() < 2)
        Fail(L"events: TITLE SECONDS missing");
    const ComApartment com;
    const HWND main = FindMainWindow(args[0], 20000);
    DWORD process = 0;
    GetWindowThreadProcessId(main, &process);
    const HWINEVENTHOOK names = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr, OnEvent,
                                                process, 0, WINEVENT_OUTOFCONTEXT);
    const HWINEVENTHOOK live = SetWinEventHook(kLiveRegionChanged, kLiveRegionChanged, nullptr, OnEvent, process, 0,
                                               WINEVENT_OUTOFCONTEXT);
    if (!names || !live)
        Fail(L"events: SetWinEventHook failed");
    Print({L"ready"});
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(ToInt(args[1])) * 1000;
    for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
    }
    UnhookWinEvent(names);
    UnhookWinEvent(live);
    return 0;
}

constexpr std::array kCommands{
    Command{L"acc", L"TITLE", Objects},
    Command{L"do", L"TITLE ID", DoDefaultAction},
    Command{L"events", L"TITLE SECONDS", Events},
};

}  // namespace

std::span<const Command> AccessibilityCommands() { return kCommands; }

}  // namespace probe
