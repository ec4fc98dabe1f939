#pragma once

#include <string_view>

class QLabel;

namespace ui {

// Labels size themselves to their caption: they keep their left edge and
// height and grow or shrink to the right.
void SizeToCaption(QLabel* label);

// Sets a caption, given in UTF-8 as the core writes it, and sizes the label
// to it; an unchanged caption costs no conversion and no layout.
void SetCaption(QLabel* label, std::string_view text);

}  // namespace ui
