#pragma once

#include <windows.h>
#include <oleacc.h>

#include <memory>
#include <optional>
#include <string>

namespace win32 {

using SysAllocStringFunction = BSTR WINAPI(const OLECHAR*);
// The states a control adds to the system's (STATE_SYSTEM_*), asked each
// time a reader asks.
using AccessibleStateFunction = long(HWND control);

inline VARIANT LongVariant(LONG value)
{
    VARIANT variant{};
    variant.vt = VT_I4;
    variant.lVal = value;
    return variant;
}

// What the program itself tells readers about a control; whatever is left
// empty (no value, a role of 0, no action) is the system's answer.
struct AccessibleFacts {
    long role = 0;  // ROLE_SYSTEM_*
    std::optional<std::wstring> name, description, shortcut;
    // The default action's name; the action posts `command` (WM_COMMAND)
    // to the control's parent, as a click would.
    const wchar_t* action = nullptr;
    UINT command = 0;
    AccessibleStateFunction* state = nullptr;  // adds to the system's states
};

// The system's object `inner` for `control`, answering with the program's
// facts where it has them. The facts are read at each call, so a reader
// that keeps the object hears a name changed since; they stay the object's
// after the control has gone. Everything else is `inner`'s, whose reference
// the new object takes over. Strings for the reader are made by
// `allocString` (oleaut32's, loaded by the caller). The caller holds the one
// reference the new object starts with.
IAccessible* ForwardAccessible(IAccessible* inner, HWND control, std::shared_ptr<const AccessibleFacts> facts,
                               SysAllocStringFunction* allocString);

}  // namespace win32
