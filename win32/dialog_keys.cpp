#include "dialog_keys.h"

namespace win32 {

HWND MoveThroughTabOrder(std::span<const HWND> stops, bool forward)
{
    if (stops.empty())
        return nullptr;
    const int count = static_cast<int>(stops.size());
    const HWND focus = GetFocus();
    int current = -1;
    for (int i = 0; i < count; ++i)
        if (focus == stops[i] || IsChild(stops[i], focus))
            current = i;
    const int next = current < 0 ? 0 : (current + (forward ? 1 : count - 1)) % count;
    SetFocus(stops[next]);
    return stops[next];
}

bool PressFocusedButton(std::span<const HWND> buttons)
{
    const HWND focus = GetFocus();
    for (const HWND button : buttons) {
        if (button == focus) {
            SendMessageW(button, BM_CLICK, 0, 0);
            return true;
        }
    }
    return false;
}

}  // namespace win32
