/*
 * Checks the calculating side of core::MainWindow: an input change, a clear, a choice or key in
 * the decimals box, or a tool button goes in, and a WindowAnswer comes back with the steps a front
 * end must carry out in order. The window keeps the display texts, the rounding hint, the report
 * and the last decimals text it read, so many cases first replay earlier inputs and then check one
 * call. Expected step lists are joined from a few shared pieces, because a clear or a decimals
 * choice contains a whole recalculation. After a failed recalculation the displays and the report
 * must stand as before.
 */
#include "core/main_window.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "core/details_report.h"
#include "case_name.h"

using core::Display;
using core::Effect;
using core::KeyName;
using core::KeyPress;
using core::MainWindow;
using core::Step;
using core::WindowAnswer;
using core::WindowInputs;

namespace {

using Steps = std::vector<Step>;

// For effects that write no display. Label1 merely fills the second field, so a step built here
// means the same whatever display it names.
Step Do(Effect effect) { return {effect, Display::Label1}; }
Step Shows(Display display) { return {Effect::ShowDisplay, display}; }

// Appends the parts in order. In a call such as Join({{Do(Effect::EmptyGradeInput)},
// kRecalculated}) the inner braces make a list of one step, because a part must be a whole Steps.
Steps Join(std::initializer_list<Steps> parts)
{
    Steps all;
    for (const Steps& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A recalculation that succeeded: hint and focus, then the displays in the
// order the window writes them.
const Steps kRecalculated = {
    Do(Effect::SetRoundingHint), Do(Effect::FocusGradeInput),
    Shows(Display::einsLB),      Shows(Display::zweiLB),       Shows(Display::dreiLB),
    Shows(Display::vierLB),      Shows(Display::fuenfLB),      Shows(Display::sechsLB),
    Shows(Display::Label1),      Shows(Display::ergebnisLB),   Shows(Display::gesamtLB),
    Do(Effect::ShowReport),
};
// Kept apart from kRecalculated because a recalculation is announced only when it changes the text
// of Label1.
const Steps kAnnounced = {Do(Effect::Announce)};
// A recalculation that failed: the hint and the focus are set all the same.
const Steps kFailed = {Do(Effect::SetRoundingHint), Do(Effect::FocusGradeInput), Do(Effect::ShowError)};
// What the clear command writes last, in its order.
const Steps kClearedLabels = {Shows(Display::einsLB), Shows(Display::zweiLB), Shows(Display::dreiLB),
                              Shows(Display::vierLB), Shows(Display::fuenfLB), Shows(Display::sechsLB),
                              Shows(Display::gesamtLB), Shows(Display::ergebnisLB)};

using core_tests::NameOf;

// Fed to the clear command as the grade input's text, to show that it counts as content although
// it holds no grade.
const char* const kStartText = "hier die Zahlen eingeben";

// Reads the tallies in the order of kTallyDisplays, which is that of the grades: the grade text 4
// puts its 1 in the fourth place.
std::vector<std::string> Tallies(const MainWindow& window)
{
    std::vector<std::string> tallies;
    for (const Display tally : core::kTallyDisplays)
        tallies.push_back(window.Text(tally));
    return tallies;
}

TEST(MainWindow, StartsAsTheLayoutShowsIt)
{
    const MainWindow window;
    // Label1 starts as a row of dots, not as a number, so the first successful recalculation
    // always differs from it and is announced.
    EXPECT_EQ(window.Text(Display::Label1), std::string(36, '.'));
    EXPECT_EQ(window.Text(Display::ergebnisLB), "0");
    EXPECT_EQ(window.Text(Display::gesamtLB), "0");
    EXPECT_EQ(Tallies(window), std::vector<std::string>(6, "0"));
    EXPECT_EQ(window.ReportLines(), std::vector<std::string>{"Details der Quotientlingsberechnung:"});
    EXPECT_EQ(window.RoundingHint(), "Ergebnis wird nicht gerundet");
    EXPECT_FALSE(window.DetailsButtonFlat());
    EXPECT_EQ(window.ClientHeight(), 112);
    // The separator is a point unless the constructor is given another. Most tests below pass a
    // comma and expect results such as 1,50.
    EXPECT_EQ(window.DecimalSeparator(), ".");
    EXPECT_EQ(MainWindow(",").DecimalSeparator(), ",");
}

// Everything the window shows, to see that a failed recalculation keeps it.
struct Shown {
    std::vector<std::string> texts, report;
    // Compares texts and report as a whole. The rounding hint is left out on purpose, since it
    // changes even when a recalculation fails.
    friend bool operator==(const Shown&, const Shown&) = default;
};

Shown ShownBy(const MainWindow& window)
{
    Shown shown;
    // Walks the displays by number, which needs the enumerators of Display to run from 0 to
    // kDisplayCount - 1 without a gap. A new display is then covered without a change here.
    for (std::size_t i = 0; i < core::kDisplayCount; ++i)
        shown.texts.push_back(window.Text(static_cast<Display>(i)));
    shown.report = window.ReportLines();
    return shown;
}

// Edit1Change, after some earlier changes of the inputs. The displays are
// checked after a success; after a failure they must be as they were.
struct RecalculationCase {
    // hint, error and announcement are checked in every case. label1 and total are left empty in
    // the failing cases, where the snapshot is compared instead.
    const char* what;
    std::vector<WindowInputs> before;
    WindowInputs now;
    Steps steps;
    const char* hint;
    const char* error;
    const char* announcement;
    const char* label1;  // and ergebnisLB, after a success
    const char* total;
    friend void PrintTo(const RecalculationCase& c, std::ostream* os) { *os << c.what; }
};

class Recalculation : public ::testing::TestWithParam<RecalculationCase> {};

TEST_P(Recalculation, StepsAndDisplays)
{
    const RecalculationCase& c = GetParam();
    MainWindow window(",");
    // The earlier answers are dropped; these calls only bring the window into its starting state.
    // Some of them fail on purpose.
    for (const WindowInputs& inputs : c.before)
        window.InputChanged(inputs);
    // Must be taken before the call under test, as it is what the displays are held against after
    // a failure.
    const Shown before = ShownBy(window);
    const WindowAnswer answer = window.InputChanged(c.now);
    EXPECT_EQ(answer.steps, c.steps);
    EXPECT_EQ(answer.error, c.error);
    EXPECT_EQ(answer.announcement, c.announcement);
    EXPECT_EQ(window.RoundingHint(), c.hint);
    // A case that expects an error text is a failing one. It ends here, because its label1 and
    // total hold no expected values.
    if (*c.error) {
        EXPECT_EQ(ShownBy(window), before);
        return;
    }
    EXPECT_EQ(window.Text(Display::Label1), c.label1);
    EXPECT_EQ(window.Text(Display::ergebnisLB), c.label1);
    EXPECT_EQ(window.Text(Display::gesamtLB), c.total);
    // The report must be rebuilt in the same recalculation, so its last line carries the result
    // that Label1 and ergebnisLB show.
    EXPECT_EQ(window.ReportLines().back(), std::string("Quotientling : ") + c.label1);
}

constexpr const char* kOn = "Ergebnis wird gerundet";
constexpr const char* kOff = "Ergebnis wird nicht gerundet";

// Grades are single digits whose mean is the result: 122 gives 5 / 3, shown rounded with two
// decimals as 1,67. Going from 1 to 11 keeps the mean at 1,00, so only the total moves to 2 and
// nothing is announced. With 12 and one decimal, rounding makes no difference to 1,5, but the hint
// still changes. A bad grade text is reported by its first bad character, so the start text with a
// 2 at its end fails on h.
INSTANTIATE_TEST_SUITE_P(
    Changes, Recalculation,
    ::testing::Values(
        RecalculationCase{"the first grade is announced", {}, {"1", "2", false}, Join({kRecalculated, kAnnounced}),
                          kOff, "", "Quotientling 1,00", "1,00", "1"},
        RecalculationCase{"a grade that keeps the result is not", {{"1", "2", false}}, {"11", "2", false},
                          kRecalculated, kOff, "", "", "1,00", "2"},
        RecalculationCase{"the rounding switch sets its hint", {{"12", "1", false}}, {"12", "1", true},
                          kRecalculated, kOn, "", "", "1,5", "2"},
        RecalculationCase{"a changed result is announced", {{"122", "2", false}}, {"122", "2", true},
                          Join({kRecalculated, kAnnounced}), kOn, "", "Quotientling 1,67", "1,67", "3"},
        RecalculationCase{"a bad grade keeps the displays but not the hint", {{"12", "2", false}},
                          {"12h", "2", true}, kFailed, kOn, "'h' ist kein gültiger Integerwert", "", "", ""},
        RecalculationCase{"the start text with a digit typed at its end", {}, {"hier die Zahlen eingeben2", "2", false},
                          kFailed, kOff, "'h' ist kein gültiger Integerwert", "", "", ""},
        RecalculationCase{"an emptied decimals text fails", {{"12", "2", false}}, {"12", "", false}, kFailed, kOff,
                          "'' ist kein gültiger Integerwert", "", "", ""},
        // Label1 kept its text through the error, so the same result is no news.
        RecalculationCase{"the result from before an error is not announced again",
                          {{"12", "2", false}, {"12", "", false}},
                          {"12", "2", false},
                          kRecalculated,
                          kOff,
                          "",
                          "",
                          "1,50",
                          "2"}),
    NameOf());

TEST(MainWindow, TalliesFollowTheGradeText)
{
    // Backspace takes a grade's tally with it, and a grade typed over a
    // selection replaces the tallies of the text it replaced.
    MainWindow window(",");
    // Each call passes the whole grade text, not the key typed, so the tallies are counted anew
    // and nothing is added up between calls.
    window.InputChanged({"4", "2", false});
    EXPECT_EQ(Tallies(window), (std::vector<std::string>{"0", "0", "0", "1", "0", "0"}));
    window.InputChanged({"", "2", false});
    EXPECT_EQ(Tallies(window), std::vector<std::string>(6, "0"));
    window.InputChanged({"566", "2", false});
    // One 5 and two 6s. The 4 counted before is gone, which shows that the old tallies are not
    // kept.
    EXPECT_EQ(Tallies(window), (std::vector<std::string>{"0", "0", "0", "0", "1", "2"}));
    EXPECT_EQ(window.ReportLines()[6], "Note5 : 1");
}

TEST(MainWindow, RegionalSettingsApplyFromTheNextRecalculation)
{
    MainWindow window(",");
    window.InputChanged({"12", "1", false});
    // Only stores the separator. The text already shown stays 1,5 until something recalculates.
    window.RegionalSettingsChanged(".");
    EXPECT_EQ(window.Text(Display::Label1), "1,5");
    // Rounding is switched on here, but 1.5 needs no rounding at one decimal. Only the separator
    // makes the text differ, and that is enough for an announcement, because texts are compared
    // and not numbers.
    const WindowAnswer answer = window.InputChanged({"12", "1", true});
    EXPECT_EQ(window.Text(Display::Label1), "1.5");
    EXPECT_EQ(answer.announcement, "Quotientling 1.5");
    // An empty separator is ignored and the last one stays in force, or results would lose the
    // mark between whole number and decimals.
    window.RegionalSettingsChanged("");
    EXPECT_EQ(window.DecimalSeparator(), ".");
}

// BitBtn2Click and Escape, after some changes of the inputs.
struct ClearCase {
    // now holds the inputs at the moment of the press, with the grade text not yet emptied.
    // Whether that text is empty decides if the clear recalculates at all.
    const char* what;
    std::vector<WindowInputs> before;
    WindowInputs now;
    Steps steps;
    const char* label1;
    const char* error;
    const char* reportEnd;  // the report's last line afterwards
    friend void PrintTo(const ClearCase& c, std::ostream* os) { *os << c.what; }
};

class Clear : public ::testing::TestWithParam<ClearCase> {};

TEST_P(Clear, StepsAndDisplays)
{
    const ClearCase& c = GetParam();
    MainWindow window(",");
    for (const WindowInputs& inputs : c.before)
        window.InputChanged(inputs);
    const WindowAnswer answer = window.ClearPressed(c.now);
    EXPECT_EQ(answer.steps, c.steps);
    EXPECT_EQ(answer.error, c.error);
    EXPECT_EQ(window.Text(Display::Label1), c.label1);
    // These hold in every case, the failing one included, because the clear writes the labels
    // last. Only Label1 and the report depend on how the recalculation went, so they come from the
    // table.
    EXPECT_EQ(window.Text(Display::ergebnisLB), "0");
    EXPECT_EQ(window.Text(Display::gesamtLB), "0");
    EXPECT_EQ(Tallies(window), std::vector<std::string>(6, "0"));
    EXPECT_EQ(window.ReportLines().back(), c.reportEnd);
}

// With 122 in the input the window asks for it to be emptied, recalculates with no grades, which
// turns 1,67 into 0,00 and is announced, and then writes the plain zeros. With nothing to empty it
// skips straight to the labels, so Label1 keeps the 0,000 of the earlier recalculation. With x as
// the decimals text the recalculation fails, so Label1 and the report keep the 1,50 from before
// while the other labels still go to 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, Clear,
    ::testing::Values(
        // Label1 shows 0 in the current format while ergebnisLB shows "0"; the
        // report is the recalculation's, not rebuilt after the labels.
        ClearCase{"grades present: emptied, recalculated, then the labels",
                  {{"122", "2", true}},
                  {"122", "2", true},
                  Join({{Do(Effect::EmptyGradeInput)}, kRecalculated, kAnnounced, kClearedLabels}),
                  "0,00",
                  "",
                  "Quotientling : 0,00"},
        ClearCase{"an empty grade input: only the labels, the focus stays",
                  {{"122", "3", true}, {"", "3", true}},
                  {"", "3", true},
                  kClearedLabels,
                  "0,000",
                  "",
                  "Quotientling : 0,000"},
        ClearCase{"the start text is cleared like grades", {}, {kStartText, "2", false},
                  Join({{Do(Effect::EmptyGradeInput)}, kRecalculated, kAnnounced, kClearedLabels}), "0,00", "",
                  "Quotientling : 0,00"},
        // The error box comes between the emptying and the labels, which are
        // reset once it is closed.
        ClearCase{"a bad decimals text: the error box, then the labels",
                  {{"12", "2", false}, {"12", "x", false}},
                  {"12", "x", false},
                  Join({{Do(Effect::EmptyGradeInput)}, kFailed, kClearedLabels}),
                  "1,50",
                  "'x' ist kein gültiger Integerwert",
                  "Quotientling : 1,50"}),
    NameOf());

// An item of the decimals list chosen, after the last recalculation read
// `lastRead` and with `shown` in the box at the moment of the choice.
struct ChoiceCase {
    // item counts from 0 while the texts start at 1, so item 4 is the text 5. decimalsText is what
    // the window asks the box to show, and is empty when the box shows it already.
    const char* what;
    const char* lastRead;  // nullptr: no recalculation yet
    const char* shown;
    int item;
    Steps steps;
    const char* decimalsText;  // of SetDecimalsText
    const char* label1;
    friend void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.what; }
};

class DecimalsChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(DecimalsChoice, RecalculatesUnlessNothingChanged)
{
    const ChoiceCase& c = GetParam();
    MainWindow window(",");
    // A null lastRead leaves the window as constructed. That is not the same as an empty string,
    // which is read by a recalculation that then fails.
    if (c.lastRead)
        window.InputChanged({"1225", c.lastRead, false});
    // The grades are the same as before, 10 / 4 = 2,5, so only the decimals can change the text.
    const WindowAnswer answer = window.DecimalsItemChosen(c.item, {"1225", c.shown, false});
    EXPECT_EQ(answer.steps, c.steps);
    EXPECT_EQ(answer.decimalsText, c.decimalsText);
    EXPECT_EQ(window.Text(Display::Label1), c.label1);
}

// Two questions decide the steps. If the box shows something other than the item's text,
// SetDecimalsText comes first. The recalculation is skipped only if the box shows the item and the
// last recalculation read it too. So 5 read and 5 shown gives no steps, while 2 read and an empty
// box gives both, without an announcement because 2,50 stands already. With a as the last text
// read, no result was ever shown, so the first one is announced. Items -1 and 9 lie outside the
// list and change nothing.
INSTANTIATE_TEST_SUITE_P(
    Items, DecimalsChoice,
    ::testing::Values(
        ChoiceCase{"another item, shown only after the choice", "2", "2", 4,
                   Join({{Do(Effect::SetDecimalsText)}, kRecalculated, kAnnounced}), "5", "2,50000"},
        ChoiceCase{"another item the box already shows", "2", "5", 4, Join({kRecalculated, kAnnounced}), "",
                   "2,50000"},
        // The box's own change notice recalculated with it already.
        ChoiceCase{"the item the last recalculation read", "5", "5", 4, {}, "", "2,50000"},
        ChoiceCase{"the current item after its text was emptied", "", "2", 1, Join({kRecalculated, kAnnounced}),
                   "", "2,50"},
        ChoiceCase{"the current item while the box still shows the edit", "a", "a", 1,
                   Join({{Do(Effect::SetDecimalsText)}, kRecalculated, kAnnounced}), "2", "2,50"},
        // Before any recalculation nothing was read, so even the start item
        // chosen again recalculates.
        ChoiceCase{"the start item before any recalculation", nullptr, "2", 1, Join({kRecalculated, kAnnounced}),
                   "", "2,50"},
        ChoiceCase{"the item last read while the box shows other text", "2", "", 1,
                   Join({{Do(Effect::SetDecimalsText)}, kRecalculated}), "2", "2,50"},
        ChoiceCase{"no item", "2", "2", -1, {}, "", "2,50"},
        ChoiceCase{"past the last item", "2", "2", 9, {}, "", "2,50"}),
    NameOf());

// A key pressed in the decimals box's text field, with grades 1225 and two
// decimals shown, the field holding `text` with `selected` characters
// selected from 0 and the caret at `caret`.
struct DecimalsKeyCase {
    // The four decimals fields mirror the answer. When no box change is expected they are -1, an
    // empty text and caret 0; an emptied box gives the same values, so the steps tell the two
    // apart.
    const char* what;
    KeyPress key;
    const char* text;
    std::size_t selected, caret;
    int currentItem;
    // False leaves the key to the box. True with no steps means the key is swallowed.
    bool keyUsed;
    Steps steps;
    int decimalsItem;
    const char* decimalsText;
    std::size_t decimalsCaret;
    const char* error;
    const char* label1;
    friend void PrintTo(const DecimalsKeyCase& c, std::ostream* os) { *os << c.what; }
};

class DecimalsKey : public ::testing::TestWithParam<DecimalsKeyCase> {};

TEST_P(DecimalsKey, BoxChangeThenRecalculation)
{
    const DecimalsKeyCase& c = GetParam();
    MainWindow window(",");
    // Puts 2,50 in the displays first, so a failing or idle key can be seen to leave it alone.
    window.InputChanged({"1225", "2", false});
    // The second value is the start of the selection, 0 throughout, so selected is also where the
    // selection ends.
    const core::DecimalsField field{c.text, 0, c.selected, c.caret, c.currentItem};
    // The inputs still carry the text from before the key. The window must recalculate with the
    // text the key produces: a 5 typed over 2 gives 2,50000, although 2 is passed here.
    const WindowAnswer answer = window.DecimalsKeyPressed(c.key, field, {"1225", c.text, false});
    EXPECT_EQ(answer.keyUsed, c.keyUsed);
    EXPECT_EQ(answer.steps, c.steps);
    EXPECT_EQ(answer.decimalsItem, c.decimalsItem);
    EXPECT_EQ(answer.decimalsText, c.decimalsText);
    EXPECT_EQ(answer.decimalsCaret, c.decimalsCaret);
    EXPECT_EQ(answer.error, c.error);
    EXPECT_EQ(window.Text(Display::Label1), c.label1);
}

// Typed() sets only the text and leaves the name at its default, as for a key that types. Named()
// does the reverse, for keys known by name.
KeyPress Typed(const char* text) { return {.text = text}; }
KeyPress Named(KeyName name, bool shift = false) { return {.name = name, .shift = shift}; }

// A typed digit that is in the list is chosen as an item: 5 becomes item 4. Zero has no item, so
// it is set as text with the caret behind it, and 2,5 with no decimals and rounding off shows 2.
// Typing the 2 already shown is used up without steps. Backspace removes the selected character,
// and Delete the one after the caret, so with the caret at 1 there is nothing to remove. An
// emptied text still goes through the recalculation, which fails and keeps 2,50. Shift+Delete and
// Ctrl+5 pass to the box.
INSTANTIATE_TEST_SUITE_P(
    Keys, DecimalsKey,
    ::testing::Values(
        DecimalsKeyCase{"a digit over the selection chooses its item", Typed("5"), "2", 1, 1, 1, true,
                        Join({{Do(Effect::ChooseDecimalsItem)}, kRecalculated, kAnnounced}), 4, "", 0, "",
                        "2,50000"},
        DecimalsKeyCase{"the digit shown does nothing", Typed("2"), "2", 1, 1, 1, true, {}, -1, "", 0, "", "2,50"},
        DecimalsKeyCase{"zero is typed as text", Typed("0"), "2", 1, 1, 1, true,
                        Join({{Do(Effect::SetDecimalsText)}, kRecalculated, kAnnounced}), -1, "0", 1, "", "2"},
        DecimalsKeyCase{"Backspace empties the text and fails", Named(KeyName::Backspace), "2", 1, 1, 1, true,
                        Join({{Do(Effect::SetDecimalsText)}, kFailed}), -1, "", 0,
                        "'' ist kein gültiger Integerwert", "2,50"},
        DecimalsKeyCase{"Delete before the character", Named(KeyName::Delete), "2", 0, 0, 1, true,
                        Join({{Do(Effect::SetDecimalsText)}, kFailed}), -1, "", 0,
                        "'' ist kein gültiger Integerwert", "2,50"},
        DecimalsKeyCase{"Delete after the character does nothing", Named(KeyName::Delete), "2", 0, 1, 1, true, {},
                        -1, "", 0, "", "2,50"},
        DecimalsKeyCase{"Shift+Delete is the box's cut", Named(KeyName::Delete, true), "2", 1, 1, 1, false, {}, -1,
                        "", 0, "", "2,50"},
        DecimalsKeyCase{"Enter is swallowed", Named(KeyName::Enter), "2", 0, 1, 1, true, {}, -1, "", 0, "", "2,50"},
        DecimalsKeyCase{"Ctrl+5 is the box's", {.text = "5", .control = true}, "2", 1, 1, 1, false, {}, -1, "",
                        0, "", "2,50"},
        DecimalsKeyCase{"a key that types nothing is the box's", Typed(""), "2", 1, 1, 1, false, {}, -1, "", 0, "",
                        "2,50"}),
    NameOf());

TEST(MainWindow, DetailsButtonTogglesTheHeight)
{
    MainWindow window;
    // The same steps are expected both ways. ShowDetails does not say whether to open or close;
    // that is read from the button state and the height, which the window has already changed when
    // it answers.
    const Steps shown = {Do(Effect::ShowDetails), Do(Effect::Announce)};
    WindowAnswer answer = window.DetailsPressed();
    EXPECT_EQ(answer.steps, shown);
    EXPECT_EQ(answer.announcement, "Details angezeigt");
    EXPECT_TRUE(window.DetailsButtonFlat());
    // Opening adds 150 to the starting height of 112, and the second press takes exactly that away
    // again.
    EXPECT_EQ(window.ClientHeight(), 262);
    answer = window.DetailsPressed();
    EXPECT_EQ(answer.steps, shown);
    EXPECT_EQ(answer.announcement, "Details ausgeblendet");
    EXPECT_FALSE(window.DetailsButtonFlat());
    EXPECT_EQ(window.ClientHeight(), 112);
}

// The window is const, so none of these calls changes what it shows; they only say what to do. The
// copy takes two calls: CopyPressed() asks for it, and CopyFinished() turns the outcome into an
// announcement or an error. An empty failure text means success, for which Failed() has no steps.
// Of the info note only the first sentence is announced, so the text after Danke schön. is
// dropped.
TEST(MainWindow, InfoPrintCopyAndFailures)
{
    const MainWindow window;
    const struct {
        const char* what;
        WindowAnswer answer;
        Steps steps;
        const char* error;
        const char* announcement;
    } cases[] = {
        // The info window shows on top while the grade input keeps the
        // keyboard; readers hear it appear, with the note as it reads now.
        {"info", window.InfoPressed("Danke schön. Noch mehr."),
         {Do(Effect::ShowInfoWindow), Do(Effect::FocusGradeInputSelectAll), Do(Effect::Announce)}, "",
         "Info: Danke schön."},
        {"copy", window.CopyPressed(), {Do(Effect::CopyReport)}, "", ""},
        {"copied", window.CopyFinished(""), {Do(Effect::Announce)}, "", "In die Zwischenablage kopiert"},
        {"the clipboard refused", window.CopyFinished("Kein Zugriff"), {Do(Effect::ShowError)}, "Kein Zugriff", ""},
        {"a failed step", window.Failed("Ausgewählter Drucker ist ungültig"), {Do(Effect::ShowError)},
         "Ausgewählter Drucker ist ungültig", ""},
        {"no failure", window.Failed(""), {}, "", ""},
    };
    for (const auto& c : cases) {
        // The cases share one test, so this adds the name of the case to a failure message.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.answer.steps, c.steps);
        EXPECT_EQ(c.answer.error, c.error);
        EXPECT_EQ(c.answer.announcement, c.announcement);
    }
}

TEST(MainWindow, PrintAndCopyTakeTheReportAsItStands)
{
    MainWindow window(",");
    // Before any recalculation the report is its start line alone, and that is what a print or
    // copy would get.
    EXPECT_EQ(window.ReportLines(), std::vector<std::string>{std::string(core::kReportStartLine)});
    window.InputChanged({"122", "2", true});
    // What 122 comes to: one 1 and two 2s, so 3 grades in total and a rounded mean of 1,67.
    const std::array<std::string, 6> tallies = {"1", "2", "0", "0", "0", "0"};
    // Compares all lines with a report built directly from these values, so the window may neither
    // add, drop nor reorder a line.
    EXPECT_EQ(window.ReportLines(), core::BuildDetailsReport(tallies, "3", "1,67"));
}

}  // namespace
