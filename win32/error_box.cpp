#include "error_box.h"

#include <vector>

#include "core/app_title.h"
#include "core/messages.h"
#include "utf16_text.h"

namespace win32 {

std::wstring ApplicationTitle()
{
    // Paths may be longer than MAX_PATH; grow until the name fits.
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size())
            return Widen(core::ApplicationTitle(Narrow(std::wstring_view(path.data(), length))));
        path.resize(path.size() * 2);
    }
}

void ShowErrorBox(HWND owner, std::string_view message)
{
    const std::wstring text = Widen(core::ErrorBoxText(message));
    MessageBoxW(owner, text.c_str(), ApplicationTitle().c_str(), MB_OK | MB_ICONSTOP);
}

}  // namespace win32
