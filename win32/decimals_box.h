#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "core/decimals_typing.h"
#include "core/key_press.h"

namespace win32 {

// A message of the decimals box's text field as the core's typing rules take
// a key: WM_CHAR with the character it types (`typed` holds its UTF-8), and
// of WM_KEYDOWN only Delete, the one key that types no character. Nothing for
// every other message, which the field handles as usual.
std::optional<core::KeyPress> DecimalsKeyPress(UINT message, WPARAM key, std::string& typed);

// The decimals box `box` and its text field `field` as a key finds them;
// `text` holds the field's text (UTF-8).
core::DecimalsField ReadDecimalsField(HWND box, HWND field, std::string& text);

// Writes `text` into the field with the caret after `caret` characters.
void SetDecimalsText(HWND field, const std::string& text, std::size_t caret);

}  // namespace win32
