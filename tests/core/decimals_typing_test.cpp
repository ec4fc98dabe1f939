/*
 * Checks the typing rules of a decimals box that holds a single character, in two stages.
 * core::DecimalsKeyFor reduces a platform's key press to a kind and a character, and
 * core::ApplyDecimalsKey turns such a key and the field's state into an outcome. The stages are
 * tested apart: the parameterized cases build the reduced key themselves and compare the whole
 * outcome, while the key table stops at the reduction. A last test pins item indexes to their
 * texts, which the expected outcomes rely on.
 */
#include "core/decimals_typing.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

using core::DecimalsKeyKind;
using core::DecimalsOutcome;
using core::DecimalsOutcomeKind;

namespace {

// An outcome that chooses or changes nothing still carries item -1, an empty text and caret 0. The
// test compares all four fields, so a swallowed or ignored key has to return these neutral values
// as well.
DecimalsOutcome Outcome(DecimalsOutcomeKind kind) { return {kind, -1, "", 0}; }
// The item is an index from 0, one less than the digit: typing 3 expects Chosen(2).
DecimalsOutcome Chosen(int item) { return {DecimalsOutcomeKind::ItemChosen, item, "", 0}; }
// The caret counts characters, not bytes: ü takes two bytes in UTF-8, yet the caret after it is
// expected at 1.
DecimalsOutcome Changed(std::string text, std::size_t caret)
{
    return {DecimalsOutcomeKind::TextChanged, -1, std::move(text), caret};
}

constexpr int kItemOf2 = 1;  // the start item

struct TypingCase {
    const char* what;
    const char* text;
    std::size_t selectionStart, selectionLength, caret;
    // -1 means that no item is current, as in the rows whose text is x or €.
    int currentItem;
    DecimalsKeyKind key;
    const char* character;
    DecimalsOutcome expected;
    // GoogleTest finds this by argument-dependent lookup and prints the description of a failing
    // row; without it the parameter would appear as raw bytes.
    friend void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.what; }
};

class DecimalsTyping : public ::testing::TestWithParam<TypingCase> {};

TEST_P(DecimalsTyping, Outcome)
{
    const TypingCase& c = GetParam();
    // The current item matters beside the text: with item 1 current, typing 2 over the shown 2 is
    // swallowed, but typing 2 into an emptied text changes it to 2 with the caret at 1.
    const core::DecimalsField field{c.text, c.selectionStart, c.selectionLength, c.caret, c.currentItem};
    const DecimalsOutcome outcome = core::ApplyDecimalsKey(field, {c.key, c.character});
    EXPECT_EQ(outcome.kind, c.expected.kind);
    EXPECT_EQ(outcome.item, c.expected.item);
    EXPECT_EQ(outcome.text, c.expected.text);
    EXPECT_EQ(outcome.caret, c.expected.caret);
}

constexpr auto Char = DecimalsKeyKind::Character;
constexpr auto Back = DecimalsKeyKind::Backspace;
constexpr auto Del = DecimalsKeyKind::Delete;

// After the description a row gives text, selection start, selection length, caret, current item,
// key, character and outcome. With text 2, length 0 and caret 1 a typed 5 finds no room and is
// swallowed; with length 1 a typed 3 replaces the 2.
INSTANTIATE_TEST_SUITE_P(
    Keys, DecimalsTyping,
    ::testing::Values(
        // Digits 1..9 choose their item over a selection or into an empty text.
        TypingCase{"digit over selection", "2", 0, 1, 1, kItemOf2, Char, "3", Chosen(2)},
        TypingCase{"digit into empty text", "", 0, 0, 0, kItemOf2, Char, "9", Chosen(8)},
        TypingCase{"digit when no item is current", "x", 0, 1, 1, -1, Char, "1", Chosen(0)},
        TypingCase{"digit already shown", "2", 0, 1, 1, kItemOf2, Char, "2", Outcome(DecimalsOutcomeKind::Swallowed)},
        // The current item's digit typed into an emptied text brings it back.
        TypingCase{"current digit into empty text", "", 0, 0, 0, kItemOf2, Char, "2", Changed("2", 1)},
        // Any other character becomes the text.
        TypingCase{"zero over selection", "2", 0, 1, 1, kItemOf2, Char, "0", Changed("0", 1)},
        TypingCase{"letter into empty text", "", 0, 0, 0, kItemOf2, Char, "x", Changed("x", 1)},
        TypingCase{"character of two bytes", "", 0, 0, 0, kItemOf2, Char, "ü", Changed("ü", 1)},
        // One character and nothing selected: the box is full.
        TypingCase{"full, caret after", "2", 0, 0, 1, kItemOf2, Char, "5", Outcome(DecimalsOutcomeKind::Swallowed)},
        TypingCase{"full, caret before", "2", 0, 0, 0, kItemOf2, Char, "x", Outcome(DecimalsOutcomeKind::Swallowed)},
        // Backspace always counts as a change.
        TypingCase{"backspace after character", "2", 0, 0, 1, kItemOf2, Back, "", Changed("", 0)},
        TypingCase{"backspace over selection", "2", 0, 1, 1, kItemOf2, Back, "", Changed("", 0)},
        TypingCase{"backspace before character", "2", 0, 0, 0, kItemOf2, Back, "", Changed("2", 0)},
        TypingCase{"backspace in empty text", "", 0, 0, 0, kItemOf2, Back, "", Changed("", 0)},
        TypingCase{"backspace removes a whole character", "€", 0, 0, 1, -1, Back, "", Changed("", 0)},
        // Delete counts only when it removed something.
        TypingCase{"delete before character", "2", 0, 0, 0, kItemOf2, Del, "", Changed("", 0)},
        TypingCase{"delete over selection", "2", 0, 1, 1, kItemOf2, Del, "", Changed("", 0)},
        TypingCase{"delete after character", "2", 0, 0, 1, kItemOf2, Del, "", Outcome(DecimalsOutcomeKind::Swallowed)},
        TypingCase{"delete in empty text", "", 0, 0, 0, kItemOf2, Del, "", Outcome(DecimalsOutcomeKind::Swallowed)},
        TypingCase{"delete removes a whole character", "€", 0, 0, 0, -1, Del, "", Changed("", 0)},
        // Enter never reaches a button from here; other keys are the box's own.
        TypingCase{"enter", "2", 0, 1, 1, kItemOf2, DecimalsKeyKind::Enter, "", Outcome(DecimalsOutcomeKind::Swallowed)},
        TypingCase{"arrow or other key", "2", 0, 1, 1, kItemOf2, DecimalsKeyKind::Other, "", Outcome(DecimalsOutcomeKind::NotMine)}),
    [](const auto& info) {
        // GoogleTest takes letters, digits and underscores in a parameter name and wants each name
        // once per suite, so two descriptions must differ in more than punctuation. "full, caret
        // after" becomes full__caret_after.
        std::string name = info.param.what;
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can hold.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

// A key as a platform reports it, to what the decimals box's rules see.
TEST(DecimalsKeyFor, NamedKeysModifiersAndCharacters)
{
    using core::KeyName;
    using core::KeyPress;
    // Members left out of a KeyPress keep their defaults. C++20 requires designators in
    // declaration order, so a new row has to name them in the same sequence as these.
    const struct {
        const char* what;
        KeyPress key;
        DecimalsKeyKind kind;
        const char* character;
    } cases[] = {
        {"Backspace", {.name = KeyName::Backspace, .text = "\b"}, Back, ""},
        {"Ctrl+Backspace", {.name = KeyName::Backspace, .control = true}, Back, ""},
        {"Shift+Backspace", {.name = KeyName::Backspace, .shift = true}, Back, ""},
        {"Delete", {.name = KeyName::Delete}, Del, ""},
        {"Alt+Delete", {.name = KeyName::Delete, .alt = true}, Del, ""},
        // Shift+Delete cuts and Ctrl+Delete deletes a word, as the box does.
        {"Shift+Delete", {.name = KeyName::Delete, .shift = true}, DecimalsKeyKind::Other, ""},
        {"Ctrl+Delete", {.name = KeyName::Delete, .control = true}, DecimalsKeyKind::Other, ""},
        {"Enter", {.name = KeyName::Enter, .text = "\r"}, DecimalsKeyKind::Enter, ""},
        {"Ctrl+Enter", {.name = KeyName::Enter, .control = true}, DecimalsKeyKind::Enter, ""},
        // A front end may name the key by its portable name only.
        {"Backspace by its key's name", {.key = "Backspace"}, Back, ""},
        {"Shift+Delete by its key's name", {.shift = true, .key = "Delete"}, DecimalsKeyKind::Other, ""},
        {"digit", {.text = "5"}, Char, "5"},
        {"Shift with a character", {.text = "%", .shift = true}, Char, "%"},
        {"Ctrl with a digit", {.text = "5", .control = true}, DecimalsKeyKind::Other, ""},
        {"Alt with a digit", {.text = "5", .alt = true}, DecimalsKeyKind::Other, ""},
        {"Meta with a digit", {.text = "5", .meta = true}, DecimalsKeyKind::Other, ""},
        // Windows reports AltGr as Ctrl and Alt; the box takes such a key.
        {"AltGr reported as Ctrl+Alt", {.text = "@", .control = true, .alt = true}, DecimalsKeyKind::Other, ""},
        {"two bytes", {.text = "€"}, Char, "€"},
        {"no-break space", {.text = "\u00A0"}, Char, "\u00A0"},
        {"several characters: the first", {.text = "12"}, Char, "1"},
        {"Ctrl+A as its control character", {.text = "\x01"}, DecimalsKeyKind::Other, ""},
        {"tab character", {.text = "\t"}, DecimalsKeyKind::Other, ""},
        {"DEL character (Ctrl+Backspace on Windows)", {.text = "\x7F"}, DecimalsKeyKind::Other, ""},
        {"C1 control character", {.text = "\u0085"}, DecimalsKeyKind::Other, ""},
        {"arrow key: types nothing", {.text = ""}, DecimalsKeyKind::Other, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const core::DecimalsKey typed = core::DecimalsKeyFor(c.key);
        EXPECT_EQ(typed.kind, c.kind);
        // Rows of a kind other than Character expect an empty character, even where the key press
        // carried text, such as Backspace with "\b".
        EXPECT_EQ(typed.character, c.character);
    }
}

// The match is on the whole text: " 1" is not trimmed and "10" does not match by its first digit.
// Not found is -1, the same value a field uses for no current item.
TEST(DecimalsItems, FindByText)
{
    EXPECT_EQ(core::FindDecimalsItem("1"), 0);
    EXPECT_EQ(core::FindDecimalsItem("9"), 8);
    EXPECT_EQ(core::kDecimalsItems[core::kStartDecimalsItem], "2");
    for (const char* text : {"0", "", "10", " 1", "x"})
        EXPECT_EQ(core::FindDecimalsItem(text), -1) << '"' << text << '"';
}

}  // namespace
