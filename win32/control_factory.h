#pragma once

#include <windows.h>

#include <functional>
#include <span>
#include <vector>

#include "handles.h"
#include "layout_types.h"

namespace win32 {

class Glyph;

// The screen's pixels per inch, which every place, size and font of the
// layouts is scaled to.
int ScreenDpi();

// A colour of the layout as GDI takes it.
inline COLORREF ColourRef(const layout::Colour& colour) { return RGB(colour.red, colour.green, colour.blue); }

// The fonts of one window, each made once at the screen's resolution.
class FontSet {
public:
    FontSet(const layout::Font& windowFont, int dpi) : windowFont_(windowFont), dpi_(dpi) {}
    // The font a control of the layout uses; no family means the window's.
    HFONT Get(const layout::Font& font);
    HFONT WindowFont() { return Get(windowFont_); }

private:
    struct Entry {
        layout::Font font;
        Font handle;
    };
    layout::Font windowFont_;
    int dpi_;
    std::vector<Entry> entries_;
};

// Where a control of the layout goes on a screen of `dpi`: the places of its
// parents added up, then scaled, in the window's client coordinates.
RECT PlaceOf(std::span<const layout::Control> controls, int index, int dpi);

// Creates every control of a layout as a child of `form`, in layout order,
// later ones on top: group boxes and the panel are drawn under what lies in
// them, so every control is the form's own child and the form receives all
// notifications. Returns the windows by layout index. Tool buttons take their
// glyph from `glyphOf` (by control name). With `LabelWidth::Caption` labels
// are made as wide as their caption (see SetCaption), keeping their left
// edge.
enum class LabelWidth { Layout, Caption };
std::vector<HWND> CreateControls(HWND form, std::span<const layout::Control> controls, int dpi, FontSet& fonts,
                                 const std::function<const Glyph*(const char* name)>& glyphOf,
                                 LabelWidth labelWidth = LabelWidth::Layout);

}  // namespace win32
