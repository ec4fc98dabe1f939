#include "bevel_panel.h"

#include "handles.h"

namespace win32 {

void PaintBevelPanel(const DRAWITEMSTRUCT& item, COLORREF colour, layout::Frame frame)
{
    RECT area = item.rcItem;
    const Brush fill(CreateSolidBrush(colour));
    FillRect(item.hDC, &area, fill.get());
    switch (frame) {
    case layout::Frame::None:
        break;
    case layout::Frame::Box:
        // EDGE_ETCHED: the sunken outer bevel and the raised inner one.
        DrawEdge(item.hDC, &area, EDGE_ETCHED, BF_RECT);
        break;
    default:
        DrawEdge(item.hDC, &area, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        DrawEdge(item.hDC, &area, BDR_RAISEDINNER, BF_RECT);
        break;
    }
}

}  // namespace win32
