#pragma once

#include <windows.h>

#include <string_view>

#include "core/key_press.h"

namespace win32 {

// The name the core's key rules give a virtual key ("Escape", "Tab", "F1",
// "D", "7"); empty for a key they never name.
std::string_view KeyName(WPARAM virtualKey);

// A WM_KEYDOWN of `virtualKey` as the core's rules take it, with the
// modifiers held down now. It types nothing yet: the character, if any,
// comes with the WM_CHAR that follows.
core::KeyPress KeyPressOf(WPARAM virtualKey);

}  // namespace win32
