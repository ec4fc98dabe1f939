#pragma once

#include <string>

#include "core/key_press.h"

class QKeyEvent;

namespace ui {

// A Qt key press as the core's key rules take it. `text` receives what the
// key types, in UTF-8; the result points into it and into static names.
// Ctrl with a letter types that letter here: X hands Qt the control
// character instead, and the rules read the letter and the Ctrl flag.
core::KeyPress KeyPressOf(const QKeyEvent& event, std::string& text);

}  // namespace ui
