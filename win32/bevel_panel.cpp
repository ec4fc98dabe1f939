#include "bevel_panel.h"

#include "handles.h"

namespace win32 {

void PaintBevelPanel(const DRAWITEMSTRUCT& item, COLORREF colour)
{
    RECT area = item.rcItem;
    const Brush fill(CreateSolidBrush(colour));
    FillRect(item.hDC, &area, fill.get());
    DrawEdge(item.hDC, &area, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    DrawEdge(item.hDC, &area, BDR_RAISEDINNER, BF_RECT);
}

}  // namespace win32
