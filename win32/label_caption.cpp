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

int CaptionWidth(HFONT font, std::wstring_view text)
{
    // A memory DC measures as the screen does, without the window's own DC,
    // which costs a round trip to the window manager under wine.
    const MemoryDc dc(CreateCompatibleDC(nullptr));
    const Selected selected(dc.get(), font);
    SIZE extent{};
    if (!dc || !GetTextExtentPoint32W(dc.get(), text.data(), static_cast<int>(text.size()), &extent))
        return 0;
    return extent.cx + 1;
}

namespace {

void SizeToCaption(HWND label, std::wstring_view caption)
{
    const int width = CaptionWidth(reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)), caption);
    RECT place;
    GetClientRect(label, &place);
    if (width > 0 && place.right != width)
        SetWindowPos(label, nullptr, 0, 0, width, place.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void SetCaption(HWND label, std::wstring_view text)
{
    if (CaptionOf(label) == text)
        return;
    const std::wstring caption(text);
    SetWindowTextW(label, caption.c_str());
    SizeToCaption(label, caption);
}

}  // namespace win32
