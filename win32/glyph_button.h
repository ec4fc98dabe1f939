#pragma once

#include <windows.h>

namespace win32 {

class Glyph;
class WindowSubclass;

// Paints an owner-drawn push button of the glyph kind: the classic raised
// face (a black frame while it has the focus, sunken while pressed) with the
// glyph laid out 4 pixels left of the caption, the pair centred together.
void PaintGlyphButton(const DRAWITEMSTRUCT& item, const Glyph& glyph, int dpi);

// A button drawn by its owner takes a second click that comes quickly for a
// double click: it tells its owner BN_DOUBLECLICKED and neither takes the
// focus nor presses itself, so the second of two quick clicks on the clear
// button would be lost. Attached to such a button, every click presses it,
// as the classic glyph buttons had it.
void PressOnEveryClick(WindowSubclass& subclass, HWND button);

}  // namespace win32
