#pragma once

#include <windows.h>
#include <oleacc.h>

#include <string>

namespace win32 {

using SysAllocStringFunction = BSTR WINAPI(const OLECHAR*);
// The states a control adds to the system's (STATE_SYSTEM_*).
using AccessibleStateFunction = long(HWND control);

inline VARIANT LongVariant(LONG value)
{
    VARIANT variant{};
    variant.vt = VT_I4;
    variant.lVal = value;
    return variant;
}

// The system's object `inner` for `control`, answering with the program's
// role and name, and with its description, default action and keyboard
// shortcut where they are given (not null); the default action posts
// `command` (WM_COMMAND) to the control's parent, as a click would, and
// `state` adds to the system's states. Everything else is `inner`'s, whose
// reference the new object takes over. Strings for the reader are made by
// `allocString` (oleaut32's, loaded by the caller). The caller holds the one
// reference the new object starts with.
IAccessible* ForwardAccessible(IAccessible* inner, HWND control, long role, std::wstring name,
                               const wchar_t* description, const wchar_t* action, UINT command,
                               const wchar_t* shortcut, AccessibleStateFunction* state,
                               SysAllocStringFunction* allocString);

}  // namespace win32
