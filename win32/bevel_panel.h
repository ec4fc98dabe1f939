#pragma once

#include <windows.h>

namespace win32 {

// Paints the details panel, an owner-drawn static: its colour, a sunken
// 2-pixel edge and a raised 1-pixel bevel just inside it, the classic look.
void PaintBevelPanel(const DRAWITEMSTRUCT& item, COLORREF colour);

}  // namespace win32
