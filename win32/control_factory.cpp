#include "control_factory.h"

#include <richedit.h>

#include <cwchar>

#include "core/window_metrics.h"
#include "label_caption.h"
#include "speed_button.h"

namespace win32 {

int ScreenDpi()
{
    const WindowDc screen(nullptr);
    const int dpi = GetDeviceCaps(screen.get(), LOGPIXELSY);
    return dpi > 0 ? dpi : core::kDesignDpi;
}

namespace {

bool SameFont(const layout::Font& a, const layout::Font& b)
{
    const bool sameFamily = (a.family == nullptr && b.family == nullptr) ||
                            (a.family && b.family && std::wcscmp(a.family, b.family) == 0);
    return sameFamily && a.pointSize == b.pointSize && a.bold == b.bold && a.underline == b.underline;
}

// The rich edit of today where the system has it, else the older one.
const wchar_t* RichEditClass()
{
    static const wchar_t* const name = [] {
        if (LoadLibraryW(L"Msftedit.dll"))
            return MSFTEDIT_CLASS;
        LoadLibraryW(L"Riched20.dll");
        return RICHEDIT_CLASSW;
    }();
    return name;
}

struct Recipe {
    const wchar_t* windowClass;
    long style;
    long exStyle;
};

Recipe RecipeFor(const layout::Control& control)
{
    using layout::Kind;
    switch (control.kind) {
    case Kind::GroupBox:
        return {L"BUTTON", BS_GROUPBOX, 0};
    case Kind::LineEdit:
        return {L"EDIT", ES_AUTOHSCROLL | ES_LEFT, WS_EX_CLIENTEDGE};
    case Kind::Label: {
        const long align = control.align == layout::Align::Centre  ? SS_CENTER
                            : control.align == layout::Align::Right ? SS_RIGHT
                                                                    : SS_LEFT;
        return {L"STATIC", align | SS_NOPREFIX | (control.pointingCursor ? SS_NOTIFY : 0), 0};
    }
    case Kind::CheckBox:
        return {L"BUTTON", BS_AUTOCHECKBOX, 0};
    case Kind::PushButton:
        // Drawn by the window: glyph left of the caption, as the classic
        // glyph buttons were.
        return {L"BUTTON", BS_OWNERDRAW, 0};
    case Kind::ComboBox:
        return {L"COMBOBOX", (control.editable ? CBS_DROPDOWN : CBS_DROPDOWNLIST) | CBS_AUTOHSCROLL | WS_VSCROLL, 0};
    case Kind::Panel:
        return {L"STATIC", SS_OWNERDRAW, 0};
    case Kind::RichText:
        return {RichEditClass(),
                ES_MULTILINE | ES_AUTOVSCROLL | (control.wordWrap ? 0 : ES_AUTOHSCROLL | WS_HSCROLL) |
                    (control.verticalScrollBar ? WS_VSCROLL : 0),
                WS_EX_CLIENTEDGE};
    case Kind::PlainText:
        return {L"EDIT",
                ES_MULTILINE | ES_AUTOVSCROLL | (control.wordWrap ? 0 : ES_AUTOHSCROLL | WS_HSCROLL) |
                    (control.verticalScrollBar ? WS_VSCROLL : 0),
                WS_EX_CLIENTEDGE};
    case Kind::ToolButton:
    case Kind::Other:
        break;
    }
    return {L"STATIC", SS_LEFT, 0};
}

HWND CreateOne(HWND form, const layout::Control& control, const RECT& place, int dpi, HFONT font,
               LabelWidth labelWidth)
{
    const Recipe recipe = RecipeFor(control);
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | static_cast<DWORD>(recipe.style);
    if (control.visible)
        style |= WS_VISIBLE;
    if (control.tabIndex >= 0 && control.takesFocus)
        style |= WS_TABSTOP;
    int width = place.right - place.left;
    int height = place.bottom - place.top;
    if (control.kind == layout::Kind::Label && labelWidth == LabelWidth::Caption) {
        if (const int caption = CaptionWidth(font, control.text ? control.text : L""); caption > 0)
            width = caption;
    }
    if (control.kind == layout::Kind::ComboBox) {
        // A combo box's height is its dropped-down height: field plus list.
        height += core::ScaleToDpi(13, dpi) * (control.visibleItems > 0 ? control.visibleItems : 8) +
                  core::ScaleToDpi(2, dpi);
    }
    return CreateWindowExW(static_cast<DWORD>(recipe.exStyle), recipe.windowClass, control.text ? control.text : L"", style,
                           place.left, place.top, width, height, form,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)),
                           reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(form, GWLP_HINSTANCE)), nullptr);
}

void FillComboBox(HWND box, const layout::Control& control, const RECT& place, int dpi)
{
    for (int i = 0; i < control.itemCount; ++i)
        SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(control.items[i]));
    if (control.currentItem >= 0)
        SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(control.currentItem), 0);
    // The field keeps the layout's height; the items are 13 pixels high.
    const int fieldHeight = place.bottom - place.top - 2 * GetSystemMetrics(SM_CYEDGE) - 2;
    SendMessageW(box, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), fieldHeight);
    SendMessageW(box, CB_SETITEMHEIGHT, 0, core::ScaleToDpi(13, dpi));
    if (control.maxLength > 0)
        SendMessageW(box, CB_LIMITTEXT, static_cast<WPARAM>(control.maxLength), 0);
}

}  // namespace

HFONT FontSet::Get(const layout::Font& font)
{
    const layout::Font& wanted = font.family ? font : windowFont_;
    for (const Entry& entry : entries_)
        if (SameFont(entry.font, wanted))
            return entry.handle.get();
    LOGFONTW description{};
    // The layout was drawn with the fonts' pixel heights at 96 dpi. Scaling
    // that height like the places, and rounding down, keeps every caption
    // within the room the layout gave it: 10 pt is 13 pixels at 96 dpi, so
    // 19 at 144 dpi, where 20 would outgrow the 1.5 times wider places.
    const int designHeight = MulDiv(wanted.pointSize, core::kDesignDpi, 72);
    description.lfHeight = -(designHeight * dpi_ / core::kDesignDpi);
    description.lfWeight = wanted.bold ? FW_BOLD : FW_NORMAL;
    description.lfUnderline = wanted.underline ? TRUE : FALSE;
    description.lfCharSet = DEFAULT_CHARSET;
    description.lfQuality = DEFAULT_QUALITY;
    std::wcsncpy(description.lfFaceName, wanted.family ? wanted.family : L"", LF_FACESIZE - 1);
    entries_.push_back({wanted, Font(CreateFontIndirectW(&description))});
    return entries_.back().handle.get();
}

RECT PlaceOf(std::span<const layout::Control> controls, int index, int dpi)
{
    const layout::Control& control = controls[static_cast<std::size_t>(index)];
    int x = control.x, y = control.y;
    for (int parent = control.parent; parent >= 0; parent = controls[static_cast<std::size_t>(parent)].parent) {
        x += controls[static_cast<std::size_t>(parent)].x;
        y += controls[static_cast<std::size_t>(parent)].y;
    }
    const int left = core::ScaleToDpi(x, dpi), top = core::ScaleToDpi(y, dpi);
    return {left, top, left + core::ScaleToDpi(control.width, dpi), top + core::ScaleToDpi(control.height, dpi)};
}

std::vector<HWND> CreateControls(HWND form, std::span<const layout::Control> controls, int dpi, FontSet& fonts,
                                 const std::function<const Glyph*(const char* name)>& glyphOf, LabelWidth labelWidth)
{
    std::vector<HWND> windows;
    windows.reserve(controls.size());
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const layout::Control& control = controls[i];
        const RECT place = PlaceOf(controls, static_cast<int>(i), dpi);
        const HFONT font = fonts.Get(control.font);
        HWND window = control.kind == layout::Kind::ToolButton
                          ? CreateSpeedButton(form, control.id, place, glyphOf(control.name), dpi)
                          : CreateOne(form, control, place, dpi, font, labelWidth);
        SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        if (control.kind == layout::Kind::ComboBox)
            FillComboBox(window, control, place, dpi);
        if (control.kind == layout::Kind::CheckBox && control.checked)
            SendMessageW(window, BM_SETCHECK, BST_CHECKED, 0);
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        windows.push_back(window);
    }
    return windows;
}

}  // namespace win32
