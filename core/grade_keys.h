#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "key_press.h"

namespace core {

// The rule for one character typed into the grade input: Backspace, Tab and
// the grades 1..6 pass unchanged; every other character becomes the null
// character, which tells the input to ignore the keystroke.
char32_t AcceptGradeKey(char32_t key);

// Whether the grade input ignores a key press, for platforms that report keys
// rather than characters (a browser's keydown). The key is judged by the
// character it produces, as a Windows WM_CHAR would carry it: Backspace 8,
// Ctrl+Backspace the delete character, Enter 13, Ctrl with a letter that
// letter's control character (so Ctrl+A, C, V, X and Z do nothing), otherwise
// the first character the key types. A key that produces no character
// (Delete, the arrows, Tab, a dead key, anything with Meta, which is the
// platform's own shortcut, unless the input types it) is left to the input.
bool GradeKeyRefused(const KeyPress& key);

// The characters of text an input method hands over in one piece (dead keys,
// compose sequences, on-screen keyboards, IME) that the grade input takes:
// each is typed as a key would type it, and control characters are no keys.
std::string AcceptedGradeText(std::string_view committed);

// How often each grade 1..6 occurs in a grade text (index 0 is grade 1).
using GradeTallies = std::array<std::uint64_t, 6>;
GradeTallies CountGrades(std::string_view gradeText);

}  // namespace core
