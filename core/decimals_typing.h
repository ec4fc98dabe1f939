#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "key_press.h"

namespace core {

// The items of the decimals list, in list order: item i stands for i + 1
// places. There is no item "0": zero places can only be typed.
inline constexpr std::array<std::string_view, 9> kDecimalsItems = {"1", "2", "3", "4", "5",
                                                                   "6", "7", "8", "9"};
// The item current at start ("2").
inline constexpr int kStartDecimalsItem = 1;

// The item whose text is `text`, or -1 when no item has it.
int FindDecimalsItem(std::string_view text);

// The state of the decimals box's text when a key arrives. Positions count
// characters (code points), not bytes or UTF-16 units; the text holds at most
// one character, so they are 0 or 1.
struct DecimalsField {
    std::string_view text;             // UTF-8
    std::size_t selectionStart = 0;
    std::size_t selectionLength = 0;   // 0: nothing selected
    std::size_t caret = 0;
    int currentItem = -1;              // index into kDecimalsItems, -1 for none
};

// A key as the typing rules see it. A front end passes Character only for a
// printable character typed without Ctrl, Alt or Meta; everything else that
// is not Backspace, Delete or Enter is Other.
enum class DecimalsKeyKind { Character, Backspace, Delete, Enter, Other };

struct DecimalsKey {
    DecimalsKeyKind kind = DecimalsKeyKind::Other;
    std::string_view character;        // Character only: one character, UTF-8
};

enum class DecimalsOutcomeKind {
    NotMine,      // not a typing key: the box handles it as usual
    Swallowed,    // consumed, nothing changes
    ItemChosen,   // choose `item`; choosing it announces the change
    TextChanged,  // set `text` with the caret at `caret`; the caller recalculates
};

struct DecimalsOutcome {
    DecimalsOutcomeKind kind = DecimalsOutcomeKind::NotMine;
    int item = -1;            // ItemChosen
    std::string text;         // TextChanged
    std::size_t caret = 0;    // TextChanged, in characters
    friend bool operator==(const DecimalsOutcome&, const DecimalsOutcome&) = default;
};

// What a key press is to the decimals box. Backspace and Enter count with
// any modifier. Delete with Shift or Ctrl is the platform's cut or word
// deletion and is left to the box, as is every key typed with Ctrl, Alt or
// Meta (a platform that reports AltGr as Ctrl and Alt leaves its characters
// to the box too). Otherwise a key that types a printable character types
// that character, the first one when it types several. The result's
// character points into key.text.
DecimalsKey DecimalsKeyFor(const KeyPress& key);

// The typing rules of the one-character decimals box: a digit 1..9 typed over
// a selection or into an empty text chooses its item, or does nothing when
// that item is current and already shown; any other character typed there
// becomes the text; with a character and nothing selected nothing more can be
// typed. Backspace always counts as a change, Delete only when it removed
// something; Enter is swallowed so it never reaches a button.
DecimalsOutcome ApplyDecimalsKey(const DecimalsField& field, const DecimalsKey& key);

}  // namespace core
