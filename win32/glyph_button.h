#pragma once

#include <windows.h>

namespace win32 {

class Glyph;

// Paints an owner-drawn push button of the glyph kind: the classic raised
// face (a black frame while it has the focus, sunken while pressed) with the
// glyph laid out 4 pixels left of the caption, the pair centred together.
void PaintGlyphButton(const DRAWITEMSTRUCT& item, const Glyph& glyph, int dpi);

}  // namespace win32
