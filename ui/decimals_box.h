#pragma once

#include <cstddef>
#include <string>

#include "core/decimals_typing.h"

class QComboBox;

namespace ui {

// The decimals box's text field as a key finds it. `text` receives the
// field's text, in UTF-8; the result points into it. A box without a text
// field gives an empty field with no current item.
core::DecimalsField DecimalsFieldOf(const QComboBox& box, std::string& text);

// Sets the box's text and caret (in characters) without an announcement,
// so that the window's one recalculation is the only one.
void SetDecimalsText(QComboBox& box, const std::string& text, std::size_t caret);

// Makes item `item` of core::kDecimalsItems the box's current item; the box
// announces that itself.
void ChooseDecimalsItem(QComboBox& box, int item);

}  // namespace ui
