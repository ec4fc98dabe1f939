#include "virtual_keys.h"

namespace win32 {

namespace {

// The virtual keys of letters and digits are their upper-case characters.
constexpr std::string_view kLettersAndDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::string_view kFunctionKeys[] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                              "F7", "F8", "F9", "F10", "F11", "F12"};

bool KeyDown(int key) { return GetKeyState(key) < 0; }

}  // namespace

std::string_view KeyName(WPARAM virtualKey)
{
    switch (virtualKey) {
    case VK_ESCAPE: return "Escape";
    case VK_TAB: return "Tab";
    case VK_RETURN: return "Enter";  // the keypad's Enter too
    case VK_SPACE: return "Space";
    case VK_BACK: return "Backspace";
    case VK_DELETE: return "Delete";
    default: break;
    }
    if (virtualKey >= VK_F1 && virtualKey <= VK_F12)
        return kFunctionKeys[virtualKey - VK_F1];
    const std::size_t at = kLettersAndDigits.find(static_cast<char>(virtualKey));
    if (virtualKey <= 0x7F && at != std::string_view::npos)
        return kLettersAndDigits.substr(at, 1);
    return {};
}

core::KeyPress KeyPressOf(WPARAM virtualKey)
{
    core::KeyPress press;
    press.key = KeyName(virtualKey);
    press.shift = KeyDown(VK_SHIFT);
    press.control = KeyDown(VK_CONTROL);
    press.alt = KeyDown(VK_MENU);
    press.meta = KeyDown(VK_LWIN) || KeyDown(VK_RWIN);
    return press;
}

}  // namespace win32
