#pragma once

#include <windows.h>

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "layout_types.h"
#include "system_library.h"

namespace win32 {

// The tool tips of a window's controls: the hints its layout gives, which
// the window may change as it goes (the rounding switch's does). The tips
// are made when the pointer first moves over the window after it showed:
// comctl32 is not loaded for a user who never points at anything, and a
// window that appears under a resting pointer is told about it too.
class ToolTips {
public:
    // `controls` were made from `layout`, in its order, in `window`.
    ToolTips(HWND window, std::span<const layout::Control> layout, const std::vector<HWND>& controls);
    ToolTips(const ToolTips&) = delete;
    ToolTips& operator=(const ToolTips&) = delete;

    // The hint of the layout's control `index`, read each time its tip shows.
    const std::wstring& Hint(std::size_t index) const { return hints_[index]; }
    void SetHint(std::size_t index, std::wstring hint) { hints_[index] = std::move(hint); }
    // `part` (a combo box's own text field) shows the tip of control `index`.
    void AddPart(HWND part, std::size_t index) { parts_.emplace_back(part, index); }

    // The window shows: where the pointer rests now is no pointing yet.
    void WindowShown();
    // WM_SETCURSOR's mouse message: the tips are made on the first move.
    void PointerOver(UINT mouseMessage);
    // WM_NOTIFY: true when it was a tip asking for its text, now answered.
    bool Answer(NMHDR* header);

private:
    void Create();
    int IndexOf(HWND tool) const;

    HWND window_;
    std::span<const layout::Control> layout_;
    const std::vector<HWND>& controls_;
    std::vector<std::wstring> hints_;  // by layout index
    std::vector<std::pair<HWND, std::size_t>> parts_;
    SystemLibrary commonControls_{L"comctl32.dll"};
    HWND toolTip_ = nullptr;
    bool tried_ = false;
    POINT pointerAtShow_{};
};

}  // namespace win32
