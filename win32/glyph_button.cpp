#include "glyph_button.h"

#include "core/window_metrics.h"
#include "label_caption.h"
#include "pictures.h"
#include "window_subclass.h"

namespace win32 {

namespace {

LRESULT EveryClickAPress(const WindowSubclass& subclass, HWND button, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDBLCLK)
        message = WM_LBUTTONDOWN;
    return subclass.CallPrevious(button, message, wParam, lParam);
}

}  // namespace

void PressOnEveryClick(WindowSubclass& subclass, HWND button) { subclass.Attach(button, EveryClickAPress, nullptr); }

void PaintGlyphButton(const DRAWITEMSTRUCT& item, const Glyph& glyph, int dpi)
{
    HDC dc = item.hDC;
    RECT face = item.rcItem;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    const bool focused = (item.itemState & ODS_FOCUS) != 0;

    FillRect(dc, &face, GetSysColorBrush(COLOR_BTNFACE));
    if (focused) {
        FrameRect(dc, &face, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        InflateRect(&face, -1, -1);
    }
    if (pressed)
        FrameRect(dc, &face, GetSysColorBrush(COLOR_BTNSHADOW));
    else
        DrawEdge(dc, &face, EDGE_RAISED, BF_RECT);

    const std::wstring caption = CaptionOf(item.hwndItem);
    SIZE text{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &text);
    const int glyphWidth = core::ScaleToDpi(glyph.CellWidth(), dpi);
    const int glyphHeight = core::ScaleToDpi(glyph.CellHeight(), dpi);
    const int spacing = caption.empty() ? 0 : core::ScaleToDpi(4, dpi);
    const int shift = pressed ? 1 : 0;
    const int left = item.rcItem.left + (item.rcItem.right - item.rcItem.left - glyphWidth - spacing - text.cx) / 2 + shift;
    const int top = item.rcItem.top + (item.rcItem.bottom - item.rcItem.top - glyphHeight) / 2 + shift;
    glyph.Draw(dc, left, top, glyphWidth, glyphHeight);
    if (!caption.empty()) {
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        const int textTop = item.rcItem.top + (item.rcItem.bottom - item.rcItem.top - text.cy) / 2 + shift;
        TextOutW(dc, left + glyphWidth + spacing, textTop, caption.c_str(), static_cast<int>(caption.size()));
    }
    if (focused) {
        RECT focus = item.rcItem;
        InflateRect(&focus, -4, -4);
        DrawFocusRect(dc, &focus);
    }
}

}  // namespace win32
