#pragma once

#include <windows.h>

#include "layout_types.h"

namespace win32 {

// Paints a panel, an owner-drawn static: its colour and the frame its layout
// gives it. A sunken WinPanel (the main window's details panel) has a sunken
// 2-pixel edge and a raised 1-pixel bevel just inside it, the classic look; a
// Box (the info window's panel) a 1-pixel lowered outer and a 1-pixel raised
// inner bevel; None only the colour.
void PaintBevelPanel(const DRAWITEMSTRUCT& item, COLORREF colour, layout::Frame frame);

}  // namespace win32
