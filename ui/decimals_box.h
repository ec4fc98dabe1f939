#pragma once

#include "core/decimals_typing.h"

class QComboBox;
class QKeyEvent;

namespace ui {

// Hands a key of the decimals box to the core's typing rules and carries out
// what they decide on the box: chooses the item (the box announces that
// itself) or sets the new text and caret without an announcement, so the
// caller's one recalculation is the only one. Returns what happened.
core::DecimalsOutcomeKind ApplyDecimalsKey(QComboBox& box, const QKeyEvent& event);

}  // namespace ui
