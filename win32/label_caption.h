#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace win32 {

// How wide `text` is in `font` on the screen, plus the pixel a label keeps
// free on its right; 0 when it cannot be measured.
int CaptionWidth(HFONT font, std::wstring_view text);

// Sets a caption and sizes the label to it: labels keep their left edge and
// height and grow or shrink to the right. An unchanged caption costs nothing.
void SetCaption(HWND label, std::wstring_view text);

// The caption a label shows.
std::wstring CaptionOf(HWND window);

}  // namespace win32
