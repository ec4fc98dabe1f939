#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace win32 {

// How wide `text` is in `font` on the screen, plus the pixel a label keeps
// free on its right; 0 when it cannot be measured.
int CaptionWidth(HFONT font, std::wstring_view text);

// Labels size themselves to their caption: they keep their left edge and
// height and grow or shrink to the right.
void SizeToCaption(HWND label);

// Sets a caption and sizes the label to it; an unchanged caption costs nothing.
void SetCaption(HWND label, std::wstring_view text);

// The caption a label shows.
std::wstring CaptionOf(HWND window);

}  // namespace win32
