#pragma once

#include <windows.h>

#include "handles.h"

namespace win32 {

// A button glyph from the resources: the left cell of a picture whose right
// cell holds the disabled image. The colour of the cell's bottom-left pixel
// is transparent, as the glyphs were drawn for.
class Glyph {
public:
    Glyph(HINSTANCE instance, int resourceId, int cellWidth);

    int CellWidth() const { return cellWidth_; }
    int CellHeight() const { return cellHeight_; }

    // Draws the normal cell with its top-left corner at x, y, scaled to
    // width × height (the cell's size at 96 dpi times the screen's scale).
    void Draw(HDC dc, int x, int y, int width, int height) const;

private:
    Bitmap bitmap_;
    int cellWidth_ = 0;
    int cellHeight_ = 0;
    COLORREF transparent_ = 0;
};

// The program icon at the given size, for the window's caption and taskbar.
HICON LoadProgramIcon(HINSTANCE instance, int size);

}  // namespace win32
