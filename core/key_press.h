#pragma once

#include <string_view>

namespace core {

// The keys the program's typing rules know by name. Every other key is None
// and known by the text it types, if any.
enum class KeyName { None, Backspace, Delete, Enter };

// A key press as any window system reports it: a Qt key event, a Windows
// WM_CHAR or WM_KEYDOWN, a browser's keydown (its `key` and modifier flags).
// A front end fills in what its platform tells it and leaves the judging to
// the rules that take this description.
struct KeyPress {
    KeyName name = KeyName::None;
    std::string_view text = {};  // what the key types, UTF-8; empty when it types nothing
    bool shift = false;
    bool control = false;   // AltGr counts as Control and Alt where the platform reports it so
    bool alt = false;
    bool meta = false;      // the Windows or Command key
};

// Whether `text` starts with a character that shows, rather than a control
// character (C0, DEL or C1), or is empty.
bool TypesPrintableCharacter(std::string_view text);

}  // namespace core
