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
    // Which key it is, in the notation of kToolKeys and of a browser's `key`:
    // "Escape", "Tab", "Enter", "Space", "Backspace", "Delete", "F1" to
    // "F12", a letter as the layout labels it ("D"; either case matches), a
    // digit; any other key by any other name, or empty. Backspace, Delete
    // and Enter given here need no `name`.
    std::string_view key = {};
    // The focused text field types `text` even with Meta held, as Qt's do
    // under X11. Elsewhere Meta makes the platform's own shortcut of a key.
    bool metaTypes = false;
};

// The key's name for the typing rules: `name`, or the one `key` gives.
KeyName NamedKey(const KeyPress& press);

// Whether the key is `key` ("Escape", "F1", "D"), letters in either case.
bool IsKey(const KeyPress& press, std::string_view key);

// Whether `text` starts with a character that shows, rather than a control
// character (C0, DEL or C1), or is empty.
bool TypesPrintableCharacter(std::string_view text);

}  // namespace core
