/*
 * Shows hints for a window's controls through a tooltip window that is created only once the
 * pointer really moves. WindowShown records where the pointer was, so it has to run before
 * PointerOver compares against it and calls Create. The tooltip holds no texts: it asks for each
 * one by notification, and Answer looks it up. Layout, controls and hints share one index.
 */
#include "tool_tips.h"

#include <commctrl.h>

namespace win32 {

ToolTips::ToolTips(HWND window, std::span<const layout::Control> layout, const std::vector<HWND>& controls)
    : window_(window), layout_(layout), controls_(controls), hints_(layout.size())
{
    // A control without a hint keeps its empty entry, so that the indexes still match.
    for (std::size_t i = 0; i < layout.size(); ++i)
        if (layout[i].hint)
            hints_[i] = layout[i].hint;
}

void ToolTips::WindowShown() { GetCursorPos(&pointerAtShow_); }

void ToolTips::PointerOver(UINT mouseMessage)
{
    // Only a pointer that has moved since the window showed is someone
    // pointing at a control. The pointer itself, not the message position,
    // which is not yet the new one while the cursor is being set.
    if (tried_ || mouseMessage != WM_MOUSEMOVE)
        return;
    POINT pointer{};
    GetCursorPos(&pointer);
    if (pointer.x != pointerAtShow_.x || pointer.y != pointerAtShow_.y)
        Create();
}

void ToolTips::Create()
{
    // Set before anything can fail, so that a failed attempt is not repeated on every mouse move.
    tried_ = true;
    // Without comctl32 the window simply has no tips.
    const auto initCommonControls = commonControls_.Find<decltype(::InitCommonControlsEx)>("InitCommonControlsEx");
    const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES};
    if (!initCommonControls || !initCommonControls(&classes))
        return;
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window_, GWLP_HINSTANCE));
    toolTip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance,
                               nullptr);
    // The tooltip window has one display time for all its tools, so the last positive one wins: 0,
    // 4000, 6000 gives 6000.
    int duration = 0;
    const auto addTool = [this](HWND tool) {
        // The size comctl32 5.8 knows too: the program asks for no newer one.
        TOOLINFOW info{};
        info.cbSize = TTTOOLINFOW_V2_SIZE;
        // The tool is identified by its window handle, and the tooltip subclasses that window to
        // see its mouse messages itself.
        info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        info.hwnd = window_;
        info.uId = reinterpret_cast<UINT_PTR>(tool);
        // The text is requested from window_ by TTN_GETDISPINFOW, which has to be passed to
        // Answer.
        info.lpszText = LPSTR_TEXTCALLBACKW;
        SendMessageW(toolTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    };
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const layout::Control& control = layout_[i];
        if (!control.hint)
            continue;
        if (control.hintDuration > 0)
            duration = control.hintDuration;
        addTool(controls_[i]);
        // A control's further windows are tools of their own and show that control's hint.
        for (const auto& [part, index] : parts_)
            if (index == i)
                addTool(part);
    }
    SendMessageW(toolTip_, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(500, 0));
    if (duration > 0)
        SendMessageW(toolTip_, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(duration, 0));
}

int ToolTips::IndexOf(HWND tool) const
{
    for (std::size_t i = 0; i < controls_.size(); ++i)
        if (controls_[i] == tool)
            return static_cast<int>(i);
    for (const auto& [part, index] : parts_)
        if (part == tool)
            return static_cast<int>(index);
    return -1;
}

bool ToolTips::Answer(NMHDR* header)
{
    if (!toolTip_ || header->hwndFrom != toolTip_ || header->code != TTN_GETDISPINFOW)
        return false;
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
    // idFrom is the window handle that addTool stored in uId.
    const int index = IndexOf(reinterpret_cast<HWND>(header->idFrom));
    info->lpszText = index >= 0 ? hints_[static_cast<std::size_t>(index)].data() : nullptr;
    // A null instance marks lpszText as a string pointer rather than a resource ID.
    info->hinst = nullptr;
    return true;
}

}  // namespace win32
