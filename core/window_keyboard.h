#pragma once

#include <string>

#include "controls.h"

namespace core {

// How the keyboard came into the grade input, as the platform's focus event
// tells it.
enum class Entry {
    LeftClick,           // the left button pressed into the input itself
    OtherPointerButton,  // the right or middle button, a pen's barrel button
    Tab,                 // Tab or Shift+Tab
    Program,             // the program moved it there (start-up, a step, the window activated anew)
};

// Places of the main window that take no keyboard.
enum class Place {
    Display,     // Label1, ergebnisLB, a tally, gesamtLB
    Caption,     // a label that names a display ("1:", "Gesamtzahl:")
    Frame,       // a group box, the details' panel
    Background,  // the window's client area between the controls
    ToolButton,  // the info, details, print and copy buttons
};

// What the window does with the keyboard in answer to a key or focus event:
// at most one thing.
enum class KeyboardStep {
    // A key is used up and nothing happens: the control never sees it. For
    // any other event: nothing to do.
    Nothing,
    // The key goes on to the focused control, which handles it as usual: the
    // grade input types it, the decimals box hands it to
    // MainWindow::DecimalsKeyPressed, its open list moves or chooses (the
    // choice reported as MainWindow::DecimalsItemChosen), a check box or a
    // button does what it does with the key.
    ControlsOwn,
    // `control` is pressed as a click presses it; its own event follows
    // (ClearPressed for BitBtn2, InfoPressed for SpeedButton1, ...). The key
    // is used up.
    PressButton,
    // `control` takes the keyboard; with `selectAll` all its text is
    // selected. The key is used up.
    MoveFocus,
    // All the text of `control` (the grade input) is selected.
    SelectAll,
    // The keyboard stays with `control`, caret and selection as they were;
    // a platform that moved it on the pointer's press puts it back, or keeps
    // the press from moving it.
    KeepFocus,
    // `text` replaces the grade input's selection, the caret after it; the
    // input's change is then reported as for typing (InputChanged).
    InsertGradeText,
};

struct KeyboardAnswer {
    KeyboardStep step = KeyboardStep::Nothing;
    Control control = Control::None;  // PressButton, MoveFocus, SelectAll, KeepFocus
    bool selectAll = false;           // MoveFocus
    std::string text;                 // InsertGradeText, UTF-8
    friend bool operator==(const KeyboardAnswer&, const KeyboardAnswer&) = default;
};

}  // namespace core
