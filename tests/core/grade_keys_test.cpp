/*
 * Checks how grades 1 to 6 are filtered and counted, for three ways of input. AcceptGradeKey
 * judges a single character, GradeKeyRefused works out which character a key press with its
 * modifiers produces and judges that, and AcceptedGradeText filters text that arrives already
 * composed. CountGrades does not rely on the filters: it must cope with text that holds other
 * characters.
 */
#include "core/grade_keys.h"

#include <gtest/gtest.h>

using core::AcceptGradeKey;

TEST(AcceptGradeKey, PassesGradesBackspaceAndTab)
{
    // An accepted key comes back unchanged; 8 is Backspace and 9 is Tab. The cast prints the code
    // as a number, since C++20 deletes the narrow stream operator for char32_t.
    for (const char32_t key : {U'1', U'2', U'3', U'4', U'5', U'6', char32_t{8}, char32_t{9}})
        EXPECT_EQ(AcceptGradeKey(key), key) << static_cast<unsigned>(key);
}

// A swallowed key is reported as character 0, not as an error.
TEST(AcceptGradeKey, SwallowsEverythingElse)
{
    // 0 and 7..9, letters, blank, comma, Enter, Escape, the control characters
    // of Ctrl+A, C, V, X, Z, and characters beyond ASCII.
    for (const char32_t key : {U'0', U'7', U'8', U'9', U'a', U'h', U' ', U',', U'.', char32_t{13},
                               char32_t{27}, char32_t{1}, char32_t{3}, char32_t{22}, char32_t{24},
                               char32_t{26}, char32_t{127}, U'ä', U'€', U'١', U'😀'})
        EXPECT_EQ(AcceptGradeKey(key), char32_t{0}) << static_cast<unsigned>(key);
}

// Tallies are indexed by grade minus 1: "335" puts 2 at index 2 and 1 at index 4.
TEST(CountGrades, CountsEachGradeOfTheText)
{
    struct Case {
        std::string text;
        core::GradeTallies tallies;
    };
    const Case cases[] = {
        {"", {0, 0, 0, 0, 0, 0}},
        {"335", {0, 0, 2, 0, 1, 0}},
        {"122", {1, 2, 0, 0, 0, 0}},
        {"654321", {1, 1, 1, 1, 1, 1}},
        {"0789", {0, 0, 0, 0, 0, 0}},          // digits that are no grade
        {"1a1€6 6", {2, 0, 0, 0, 0, 2}},      // whatever else was pasted
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::CountGrades(c.text), c.tallies) << c.text;
}

// Control turns v into control character 22, which is refused, but leaves 4 a grade, which passes.
// Control with Alt counts as AltGr, so the key's own character is judged. A key that produces no
// character is not refused, which leaves arrows and Delete working.
TEST(GradeKeyRefused, JudgesAKeyByTheCharacterItProduces)
{
    using core::KeyName;
    using core::KeyPress;
    struct Case {
        const char* what;
        KeyPress key;
        bool refused;
    };
    const Case cases[] = {
        {"a grade", {.text = "5"}, false},
        {"a grade with Shift (a layout that shifts digits)", {.text = "3", .shift = true}, false},
        {"zero", {.text = "0"}, true},
        {"a letter", {.text = "h"}, true},
        {"a blank", {.text = " "}, true},
        {"the comma", {.text = ","}, true},
        {"a character beyond ASCII", {.text = "ä"}, true},
        {"Backspace", {.name = KeyName::Backspace}, false},
        {"Alt+Backspace", {.name = KeyName::Backspace, .alt = true}, false},
        {"Ctrl+Backspace produces the delete character", {.name = KeyName::Backspace, .control = true}, true},
        {"Enter", {.name = KeyName::Enter}, true},
        {"Delete is no character", {.name = KeyName::Delete}, false},
        // A front end may name the key by its portable name only.
        {"Enter by its key's name", {.key = "Enter"}, true},
        {"Ctrl+Backspace by its key's name", {.control = true, .key = "Backspace"}, true},
        {"Backspace by its key's name", {.key = "Backspace"}, false},
        {"Ctrl+V produces a control character", {.text = "v", .control = true}, true},
        {"Ctrl+Shift+A", {.text = "A", .shift = true, .control = true}, true},
        {"Ctrl+Z", {.text = "z", .control = true}, true},
        {"AltGr (Ctrl+Alt) types its character", {.text = "@", .control = true, .alt = true}, true},
        {"Ctrl with a grade types the grade", {.text = "4", .control = true}, false},
        {"Meta+V is the platform's paste", {.text = "v", .meta = true}, false},
        {"Meta+V where the input types it", {.text = "v", .meta = true, .metaTypes = true}, true},
        {"Meta with a grade where the input types it", {.text = "5", .meta = true, .metaTypes = true}, false},
        {"a key that types nothing (arrow, Tab, dead key)", {}, false},
        {"a control character as text is no character", {.text = "\x1b"}, false},
        {"several characters: the first counts", {.text = "2x"}, false},
        {"several characters: the first counts, refused", {.text = "x2"}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::GradeKeyRefused(c.key), c.refused) << c.what;
}

// Stricter than the key rule: Backspace and Tab pass as keys but are dropped from text, so
// "1\t2\b3\r" gives "123" and the \b deletes nothing.
TEST(AcceptedGradeText, KeepsWhatTheKeyRuleLetsPass)
{
    struct Case {
        std::string committed, accepted;
    };
    // Literals such as "\xFF" "3" are split because a hex escape swallows all hex digits after it;
    // joined, the 3 would become part of the escape.
    const Case cases[] = {
        {"", ""},
        {"4", "4"},
        {"123456", "123456"},
        {"^1", "1"},                 // a dead key that combined with nothing
        {"\xC3\xA9", ""},            // é from a dead key
        {"1\t2\b3\r", "123"},        // control characters are no keys, Tab and Backspace neither
        {"\xEF\xBC\x93", ""},        // a full-width 3 from an IME
        {"0789", ""},
        {"2\xE2\x82\xAC" "5", "25"},  // the euro sign between grades
        {"\xFF" "3", "3"},           // a broken byte is dropped whole
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::AcceptedGradeText(c.committed), c.accepted) << c.committed;
}
