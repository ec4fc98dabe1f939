#include "label_caption.h"

#include <string>

#include "handles.h"

namespace win32 {

std::wstring CaptionOf(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

void SizeToCaption(HWND label)
{
    const std::wstring text = CaptionOf(label);
    const WindowDc dc(label);
    const Selected font(dc.get(), reinterpret_cast<HGDIOBJ>(SendMessageW(label, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &extent);
    RECT place;
    GetClientRect(label, &place);
    SetWindowPos(label, nullptr, 0, 0, extent.cx + 1, place.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SetCaption(HWND label, std::wstring_view text)
{
    if (CaptionOf(label) == text)
        return;
    const std::wstring caption(text);
    SetWindowTextW(label, caption.c_str());
    SizeToCaption(label);
}

}  // namespace win32
