#include "link_opener.h"

#include <shellapi.h>

#include <string>

#include "utf16_text.h"

namespace win32 {

bool LinkOpener::Open(HWND owner, std::string_view link)
{
    const auto shellExecute = shell_.Find<decltype(::ShellExecuteW)>("ShellExecuteW");
    if (!shellExecute)
        return false;
    const std::wstring wide = Widen(link);
    const HINSTANCE result = shellExecute(owner, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // Values above 32 mean success.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace win32
