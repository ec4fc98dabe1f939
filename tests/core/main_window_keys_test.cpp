/*
 * Checks how core::MainWindow turns key presses, clicks and committed text into a KeyboardAnswer,
 * which tells a front end what to do with the keyboard. The key tables pair a key press, the
 * focused control and the open-list flag with the expected answer, and one parameterized test runs
 * them all, each on a new window, so no case depends on another. Plain tests then cover the
 * control names, the ways into the grade input, clicks on places that take no keyboard, and text
 * that arrives without a key press. Small builder functions at the top put the expected answers
 * together.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "core/main_window.h"
#include "case_name.h"

using core::Control;
using core::Entry;
using core::KeyboardAnswer;
using core::KeyboardStep;
using core::KeyPress;
using core::MainWindow;
using core::Place;

namespace {

using core_tests::NameOf;

// Starts from a default KeyboardAnswer and sets three fields, so whatever is not passed, such as
// text, is expected to keep its default.
KeyboardAnswer Step(KeyboardStep step, Control control = Control::None, bool selectAll = false)
{
    KeyboardAnswer answer;
    answer.step = step;
    answer.control = control;
    answer.selectAll = selectAll;
    return answer;
}

// The window does nothing with the key and leaves it to the focused control. This differs from
// kUsedUp, where the key must not reach the control either.
const KeyboardAnswer kOwn = Step(KeyboardStep::ControlsOwn);
const KeyboardAnswer kUsedUp = Step(KeyboardStep::Nothing);
KeyboardAnswer Presses(Control button) { return Step(KeyboardStep::PressButton, button); }
// selectAll is expected true where Tab enters a text field, here Edit1 and dezimal, and false for
// the buttons and the rounding switch.
KeyboardAnswer MovesTo(Control control, bool selectAll = false)
{
    return Step(KeyboardStep::MoveFocus, control, selectAll);
}

// Keys as a platform reports them: the key's name, the text it types.
KeyPress Key(const char* key, const char* text = "") { return {.text = text, .key = key}; }
// The four modifier helpers take the key by value, set one flag and return the copy, so they can
// be nested: Shift(Ctrl(Key("C"))) has shift and control set, and the order of nesting makes no
// difference.
KeyPress Shift(KeyPress key) { key.shift = true; return key; }
KeyPress Ctrl(KeyPress key) { key.control = true; return key; }
KeyPress Alt(KeyPress key) { key.alt = true; return key; }
KeyPress Meta(KeyPress key) { key.meta = true; return key; }

// One key press with its surroundings. listOpen is about the decimals box's list, so it is true
// only in cases that have dezimal focused. PrintTo makes a failure show the description instead of
// the raw bytes of the struct.
struct KeyCase {
    const char* what;
    KeyPress key;
    Control focused;
    bool listOpen;
    KeyboardAnswer answer;
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.what; }
};

class MainWindowKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(MainWindowKey, MeansWhatTheWindowMakesOfIt)
{
    const KeyCase& c = GetParam();
    // The temporary window has seen no input yet, so the answer can rest only on the key, the
    // focused control and the list flag.
    EXPECT_EQ(MainWindow().KeyPressed(c.key, c.focused, c.listOpen), c.answer);
}

// The open list is looked at before Escape is, which is why the same key with the same focus gives
// BitBtn2 when listOpen is false and the control's own handling when it is true. With a modifier
// the key stays the control's own even in the grade input, whose key rule swallows other keys.
INSTANTIATE_TEST_SUITE_P(
    Escape, MainWindowKey,
    ::testing::Values(
        // Escape clears from anywhere, the decimals box included, but not
        // over its open list and not with a modifier.
        KeyCase{"Escape in the grade input clears", Key("Escape"), Control::Edit1, false, Presses(Control::BitBtn2)},
        KeyCase{"Escape in the decimals box clears", Key("Escape"), Control::dezimal, false,
                Presses(Control::BitBtn2)},
        KeyCase{"Escape on the close button clears", Key("Escape"), Control::BitBtn1, false,
                Presses(Control::BitBtn2)},
        KeyCase{"Escape with the keyboard nowhere clears", Key("Escape"), Control::None, false,
                Presses(Control::BitBtn2)},
        KeyCase{"Escape over the open list is the list s", Key("Escape"), Control::dezimal, true, kOwn},
        KeyCase{"Shift Escape is no clear", Shift(Key("Escape")), Control::dezimal, false, kOwn},
        KeyCase{"Ctrl Escape is no clear", Ctrl(Key("Escape")), Control::rundenCB, false, kOwn},
        KeyCase{"Alt Escape is no clear", Alt(Key("Escape")), Control::Edit1, false, kOwn},
        KeyCase{"Meta Escape is no clear", Meta(Key("Escape")), Control::BitBtn1, false, kOwn}),
    NameOf());

// The key's name decides, not the text it types: Ctrl D matches although its text is a control
// character, and so does a lower case d. Modifiers must match exactly. C needs Ctrl and Shift, so
// Ctrl C alone falls through to the grade input's rule and is swallowed there, while Ctrl Shift D
// and Ctrl Alt D match nothing. AltGr is written as Ctrl with Alt, and must not set off a tool key
// while someone is typing.
INSTANTIATE_TEST_SUITE_P(
    ToolKeys, MainWindowKey,
    ::testing::Values(
        // The tool keys, before any field sees them.
        KeyCase{"F1 shows the info", Key("F1"), Control::Edit1, false, Presses(Control::SpeedButton1)},
        KeyCase{"Ctrl D toggles the details", Ctrl(Key("D", "\x04")), Control::dezimal, false,
                Presses(Control::detailsBtn)},
        KeyCase{"Ctrl d in lower case too", Ctrl(Key("d")), Control::rundenCB, false, Presses(Control::detailsBtn)},
        KeyCase{"Ctrl P prints", Ctrl(Key("P")), Control::BitBtn1, false, Presses(Control::druckBtn)},
        KeyCase{"Ctrl Shift C copies", Shift(Ctrl(Key("C"))), Control::Edit1, false, Presses(Control::kopierenBtn)},
        KeyCase{"Ctrl C in the grade input is swallowed", Ctrl(Key("C", "c")), Control::Edit1, false, kUsedUp},
        KeyCase{"Ctrl Shift D is no tool key", Shift(Ctrl(Key("D"))), Control::rundenCB, false, kOwn},
        KeyCase{"AltGr D is no tool key", Alt(Ctrl(Key("D"))), Control::rundenCB, false, kOwn},
        KeyCase{"Meta F1 is no tool key", Meta(Key("F1")), Control::rundenCB, false, kOwn},
        KeyCase{"Shift F1 is no tool key", Shift(Key("F1")), Control::BitBtn2, false, kOwn},
        KeyCase{"D alone types", Key("D", "d"), Control::rundenCB, false, kOwn},
        KeyCase{"a tool key over the open list is the list s", Key("F1"), Control::dezimal, true, kOwn},
        KeyCase{"a tool key with the keyboard nowhere", Ctrl(Key("P")), Control::None, false,
                Presses(Control::druckBtn)}),
    NameOf());

// The order is Edit1, rundenCB, BitBtn1, dezimal, BitBtn2 and back to Edit1; Shift walks it
// backwards. With no control focused, Tab starts at the first and Shift Tab at the last. Unlike
// Escape and the tool keys, Tab is acted on even over the open list and moves from dezimal to
// BitBtn2.
INSTANTIATE_TEST_SUITE_P(
    Tab, MainWindowKey,
    ::testing::Values(
        // Tab goes through the layout's order and round; a text field entered
        // so selects all it holds.
        KeyCase{"Tab from the grade input", Key("Tab"), Control::Edit1, false, MovesTo(Control::rundenCB)},
        KeyCase{"Tab from the rounding switch", Key("Tab"), Control::rundenCB, false, MovesTo(Control::BitBtn1)},
        KeyCase{"Tab into the decimals box", Key("Tab"), Control::BitBtn1, false, MovesTo(Control::dezimal, true)},
        KeyCase{"Tab from the decimals box", Key("Tab"), Control::dezimal, false, MovesTo(Control::BitBtn2)},
        KeyCase{"Tab from the last goes round", Key("Tab"), Control::BitBtn2, false, MovesTo(Control::Edit1, true)},
        KeyCase{"Shift Tab from the first goes round", Shift(Key("Tab")), Control::Edit1, false,
                MovesTo(Control::BitBtn2)},
        KeyCase{"Shift Tab into the decimals box", Shift(Key("Tab")), Control::BitBtn2, false,
                MovesTo(Control::dezimal, true)},
        KeyCase{"Shift Tab from the rounding switch", Shift(Key("Tab")), Control::rundenCB, false,
                MovesTo(Control::Edit1, true)},
        KeyCase{"Tab from nowhere goes to the first", Key("Tab"), Control::None, false, MovesTo(Control::Edit1, true)},
        KeyCase{"Shift Tab from nowhere goes to the last", Shift(Key("Tab")), Control::None, false,
                MovesTo(Control::BitBtn2)},
        KeyCase{"Tab leaves the open list", Key("Tab"), Control::dezimal, true, MovesTo(Control::BitBtn2)},
        KeyCase{"Ctrl Tab is the control s", Ctrl(Key("Tab")), Control::rundenCB, false, kOwn},
        KeyCase{"Alt Tab is the system s", Alt(Key("Tab")), Control::BitBtn1, false, kOwn}),
    NameOf());

// The pressed button is the focused one, not a default button: Enter on BitBtn1 presses BitBtn1.
// Shift does not stop the press but Ctrl does. In Edit1 the key is swallowed, while the rounding
// switch and the decimals box keep it for themselves.
INSTANTIATE_TEST_SUITE_P(
    PushButtons, MainWindowKey,
    ::testing::Values(
        // Enter and Space press a push button only where it has the keyboard.
        KeyCase{"Enter on the close button", Key("Enter", "\r"), Control::BitBtn1, false, Presses(Control::BitBtn1)},
        KeyCase{"Enter on the clear button", Key("Enter"), Control::BitBtn2, false, Presses(Control::BitBtn2)},
        KeyCase{"Space on the clear button", Key("Space", " "), Control::BitBtn2, false, Presses(Control::BitBtn2)},
        KeyCase{"Shift Enter on the clear button", Shift(Key("Enter")), Control::BitBtn2, false,
                Presses(Control::BitBtn2)},
        KeyCase{"Ctrl Enter on the clear button", Ctrl(Key("Enter")), Control::BitBtn2, false, kOwn},
        KeyCase{"Enter on the rounding switch", Key("Enter"), Control::rundenCB, false, kOwn},
        KeyCase{"Space on the rounding switch", Key("Space", " "), Control::rundenCB, false, kOwn},
        KeyCase{"Enter in the grade input is swallowed", Key("Enter", "\r"), Control::Edit1, false, kUsedUp},
        KeyCase{"Enter in the decimals box is the box s", Key("Enter"), Control::dezimal, false, kOwn},
        KeyCase{"Enter in the open list chooses there", Key("Enter"), Control::dezimal, true, kOwn}),
    NameOf());

// These keys got past the Escape, tool, Tab and push button rules, and only with Edit1 focused are
// they filtered: h is used up there but left alone on BitBtn1. Keys that type no text are judged
// by name and modifier, so Backspace passes and Ctrl Backspace does not.
INSTANTIATE_TEST_SUITE_P(
    GradeInput, MainWindowKey,
    ::testing::Values(
        // The grade input's key rule.
        KeyCase{"a grade goes into the grade input", Key("5", "5"), Control::Edit1, false, kOwn},
        KeyCase{"a letter does not", Key("H", "h"), Control::Edit1, false, kUsedUp},
        KeyCase{"zero does not", Key("0", "0"), Control::Edit1, false, kUsedUp},
        KeyCase{"Backspace does", Key("Backspace"), Control::Edit1, false, kOwn},
        KeyCase{"Ctrl Backspace does not", Ctrl(Key("Backspace")), Control::Edit1, false, kUsedUp},
        KeyCase{"an arrow does", Key("ArrowLeft"), Control::Edit1, false, kOwn},
        KeyCase{"a letter elsewhere is the control s", Key("H", "h"), Control::BitBtn1, false, kOwn}),
    NameOf());

// Checks both directions, since a name that maps to the right control but not back would break a
// front end that uses both look-ups. The comparison is case sensitive: edit1 is not Edit1.
TEST(Controls, KnownByTheirLayoutNames)
{
    const struct {
        Control control;
        const char* name;
    } cases[] = {
        {Control::Edit1, "Edit1"},       {Control::rundenCB, "rundenCB"},         {Control::BitBtn1, "BitBtn1"},
        {Control::dezimal, "dezimal"},   {Control::BitBtn2, "BitBtn2"},           {Control::SpeedButton1, "SpeedButton1"},
        {Control::detailsBtn, "detailsBtn"}, {Control::druckBtn, "druckBtn"}, {Control::kopierenBtn, "kopierenBtn"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::ControlName(c.control), c.name);
        EXPECT_EQ(core::ControlNamed(c.name), c.control) << c.name;
    }
    // Places and names of no control of these stand for none.
    for (const char* name : {"", "Label1", "GroupBox3", "edit1", "Form1"})
        EXPECT_EQ(core::ControlNamed(name), Control::None) << name;
    // None and the empty name stand for each other, so the round trip holds for no control as
    // well.
    EXPECT_EQ(core::ControlName(Control::None), "");
}

TEST(MainWindowFocus, EveryWayIntoTheGradeInputButALeftClickSelectsAll)
{
    // The window is const because entering the grade input only asks a question; the answer
    // changes nothing in the window.
    const MainWindow window;
    // The answer names Edit1 as well as the step, so a front end need not know which field is
    // meant.
    const KeyboardAnswer selectAll = Step(KeyboardStep::SelectAll, Control::Edit1);
    const struct {
        Entry how;
        KeyboardAnswer answer;
    } cases[] = {
        {Entry::LeftClick, Step(KeyboardStep::Nothing)},
        {Entry::OtherPointerButton, selectAll},
        {Entry::Tab, selectAll},
        {Entry::Program, selectAll},
    };
    for (const auto& c : cases)
        EXPECT_EQ(window.GradeInputEntered(c.how), c.answer) << static_cast<int>(c.how);
}

// KeepFocus carries the control that had the keyboard before the click, so that the front end can
// give it back. With no control focused there is nothing to give back, and the answer is Nothing.
TEST(MainWindowFocus, APlaceThatTakesNoKeyboardLeavesItWhereItWas)
{
    const MainWindow window;
    const struct {
        Place place;
        Control focused;
        KeyboardAnswer answer;
    } cases[] = {
        {Place::Display, Control::Edit1, Step(KeyboardStep::KeepFocus, Control::Edit1)},
        {Place::Caption, Control::dezimal, Step(KeyboardStep::KeepFocus, Control::dezimal)},
        {Place::Frame, Control::BitBtn2, Step(KeyboardStep::KeepFocus, Control::BitBtn2)},
        {Place::Background, Control::rundenCB, Step(KeyboardStep::KeepFocus, Control::rundenCB)},
        {Place::ToolButton, Control::Edit1, Step(KeyboardStep::KeepFocus, Control::Edit1)},
        {Place::Background, Control::None, Step(KeyboardStep::Nothing)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(window.PlaceClicked(c.place, c.focused), c.answer)
            << static_cast<int>(c.place) << " " << static_cast<int>(c.focused);
}

TEST(MainWindowFocus, CommittedTextGoesInAsTheKeyRuleLetsIt)
{
    MainWindow window;
    // One expected answer serves both checks; only its text changes between them.
    KeyboardAnswer inserted = Step(KeyboardStep::InsertGradeText);
    inserted.text = "1";
    EXPECT_EQ(window.GradeTextCommitted("^1"), inserted);
    inserted.text = "25";
    // The euro sign in the middle is dropped and the digits around it join up as 25. The literal
    // is split before the 5 because a hex escape takes in all hex digits that follow, so an
    // unsplit one would read the 5 as part of the last byte.
    EXPECT_EQ(window.GradeTextCommitted("2\xE2\x82\xAC" "5"), inserted);
    // Nothing passes: nothing goes in, and what the method showed goes.
    EXPECT_EQ(window.GradeTextCommitted("\xC3\xA9"), Step(KeyboardStep::Nothing));
    // Empty text gives Nothing, not an InsertGradeText with an empty text.
    EXPECT_EQ(window.GradeTextCommitted(""), Step(KeyboardStep::Nothing));
}

}  // namespace
