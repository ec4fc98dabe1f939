#pragma once

class QComboBox;
class QKeyEvent;

namespace ui {

// What a key did to the decimals box.
enum class DecimalsKey {
    NotMine,      // not a typing key: the box handles it as usual
    Swallowed,    // consumed, nothing changed
    ItemChosen,   // a digit chose another item; the box announces it itself
    TextChanged,  // the text was edited; the caller recalculates
};

// The typing rules of the one-character decimals box: a digit 1..9 typed over
// a selection or into an empty text chooses its item; any other character
// typed there becomes the text; with a character and no selection nothing
// more can be typed; Backspace always counts as a change, Delete when it
// removed something.
DecimalsKey ApplyDecimalsKey(QComboBox& box, const QKeyEvent& event);

}  // namespace ui
