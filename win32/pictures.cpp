#include "pictures.h"

#include "resource_ids.h"

namespace win32 {

Glyph::Glyph(HINSTANCE instance, int resourceId, int cellWidth)
    : bitmap_(static_cast<HBITMAP>(
          LoadImageW(instance, MAKEINTRESOURCEW(resourceId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))),
      cellWidth_(cellWidth)
{
    BITMAP info{};
    if (!bitmap_ || !GetObjectW(bitmap_.get(), sizeof info, &info))
        return;
    cellHeight_ = info.bmHeight;
    const MemoryDc dc(CreateCompatibleDC(nullptr));
    const Selected picture(dc.get(), bitmap_.get());
    transparent_ = GetPixel(dc.get(), 0, cellHeight_ - 1);
}

void Glyph::Draw(HDC dc, int x, int y, int width, int height) const
{
    if (!bitmap_)
        return;
    const MemoryDc source(CreateCompatibleDC(dc));
    const Selected picture(source.get(), bitmap_.get());
    // Pixel doubling keeps the 16-colour drawing crisp on scaled screens.
    SetStretchBltMode(dc, COLORONCOLOR);
    // gdi32's own, so the program need not import msimg32 for it.
    GdiTransparentBlt(dc, x, y, width, height, source.get(), 0, 0, cellWidth_, cellHeight_, transparent_);
}

HICON LoadProgramIcon(HINSTANCE instance, int size)
{
    // At 96 dpi the window keeps the 16-colour picture it was drawn with (the
    // caption's small icon scaled down from it); on a scaled screen the
    // drawing made for that size is sharper than a scaled-up 32-pixel one.
    const int icon = GetSystemMetrics(SM_CXICON) <= 32 ? IDI_WINDOW : IDI_PROGRAM;
    return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(icon), IMAGE_ICON, size, size, LR_SHARED));
}

}  // namespace win32
