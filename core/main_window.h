#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "controls.h"
#include "decimals_typing.h"
#include "displays.h"
#include "key_press.h"
#include "printing.h"
#include "window_keyboard.h"

namespace core {

// What the grade input, the decimals box and the rounding switch hold when
// an event arrives. The controls own these: the user edits them in place.
struct WindowInputs {
    std::string_view gradeText;     // Edit1, UTF-8
    std::string_view decimalsText;  // the text of dezimal, UTF-8
    bool round = false;             // rundenCB checked
};

// One thing the window does in answer to an event.
enum class Effect {
    // Set by the answer itself: the window makes the change without reporting
    // it back as an event, since the answer already holds what follows from it.
    EmptyGradeInput,           // Edit1's text becomes ""
    ChooseDecimalsItem,        // dezimal's current item becomes WindowAnswer::decimalsItem
    SetDecimalsText,           // dezimal's text becomes decimalsText, caret at decimalsCaret
    SetRoundingHint,           // rundenCB's hint becomes MainWindow::RoundingHint()
    // Edit1 takes the keyboard; when it already has it, caret and selection
    // stay as they are. Coming from another control it is entered as
    // Entry::Program (GradeInputEntered selects all), and then:
    FocusGradeInput,           // the caret goes to the end, nothing selected
    FocusGradeInputSelectAll,  // all its text stays selected
    ShowDisplay,               // Step::display shows MainWindow::Text(display)
    ShowReport,                // textRT holds MainWindow::ReportLines()
    Announce,                  // screen readers are told WindowAnswer::announcement
    ShowError,                 // the error box, with WindowAnswer::error and the box's full stop
    ShowDetails,               // detailsBtn's flat look and the client height as MainWindow has them
    ShowInfoWindow,            // the info window becomes visible (no-op when it is)
    CopyReport,                // the clipboard receives MainWindow::ReportLines()
};

struct Step {
    Effect effect = Effect::ShowDisplay;
    Display display = Display::Label1;  // ShowDisplay only
    friend bool operator==(const Step&, const Step&) = default;
};

// The window's answer to one event: its steps, carried out in this order,
// and what some of them need. An error box comes in the middle of an answer
// where the event went on after the error (the clear command resets its
// labels once the box is closed).
struct WindowAnswer {
    std::vector<Step> steps;
    std::string error;              // ShowError: the message, without the box's full stop
    std::string announcement;       // Announce
    int decimalsItem = -1;          // ChooseDecimalsItem: index into kDecimalsItems
    std::string decimalsText;       // SetDecimalsText, UTF-8
    std::size_t decimalsCaret = 0;  // SetDecimalsText, in characters
    // DecimalsKeyPressed only: false hands the key on to the box unchanged.
    bool keyUsed = true;
};

// The main window without its widgets: what its displays show and what it
// does on each event, for every front end alike. It holds what the window's
// labels, the report holder and the details button show; the grade text, the
// decimals text and the rounding switch stay in their controls, which pass
// them in with each event.
class MainWindow {
public:
    // The window as it starts. `regionalSeparator` is the decimal separator
    // of the user's regional settings ("." when they give none).
    explicit MainWindow(std::string_view regionalSeparator = {});

    // The regional settings changed. Texts already shown stay as they are;
    // the next recalculation writes with the new separator.
    void RegionalSettingsChanged(std::string_view regionalSeparator);

    // Edit1Change: the grade text changed, the rounding switch was clicked,
    // or dezimal changed (another item, or its text edited). Recalculates:
    // the hint, the focus to Edit1, then either the error box, or the
    // tallies, Label1, ergebnisLB, gesamtLB and the report, and the
    // announcement when Label1's text changed.
    WindowAnswer InputChanged(const WindowInputs& inputs);

    // An item of dezimal's list was chosen, also the one already current;
    // inputs.decimalsText is what the box shows at that moment. Choosing an
    // item is a change unless the last recalculation read that item's text
    // and the box still shows it: the current item chosen again after its
    // text was edited brings the text back and recalculates.
    WindowAnswer DecimalsItemChosen(int item, const WindowInputs& inputs);

    // A key pressed in dezimal's text field, before the field applies it.
    // `field` is that field as the key finds it (its text is
    // inputs.decimalsText). Applies DecimalsKeyFor and ApplyDecimalsKey: a
    // key that chooses an item or changes the text recalculates at once.
    WindowAnswer DecimalsKeyPressed(const KeyPress& key, const DecimalsField& field,
                                    const WindowInputs& inputs);

    // BitBtn2Click (also Escape): empties Edit1, which recalculates when it
    // held text, then sets the tallies, gesamtLB and ergebnisLB to "0".
    // Label1 keeps the average 0 the recalculation wrote, and the report is
    // not rebuilt.
    WindowAnswer ClearPressed(const WindowInputs& inputs);

    // detailsBtnClick: the button's flat look inverts, the height follows,
    // and screen readers hear whether the details are now shown.
    WindowAnswer DetailsPressed();

    // SpeedButton1Click: the info window shows, the keyboard goes to Edit1,
    // and, since the window appears without the keyboard, screen readers
    // hear that it is there: "Info: " and the first sentence of `note`, the
    // text its note shows now.
    WindowAnswer InfoPressed(std::string_view note) const;

    // A key pressed anywhere in the main window, before any control sees it;
    // `focused` has the keyboard, and `decimalsListOpen` says whether
    // dezimal's list is dropped down. In this order:
    // - an open list holds the keyboard: every key is its own (Escape closes
    //   it, Enter chooses), but Tab, which moves on as below;
    // - a tool key of kToolKeys presses its button;
    // - Escape without Shift, Ctrl, Alt or Meta presses BitBtn2;
    // - Tab and Shift+Tab without Ctrl, Alt or Meta move through
    //   kMainWindowTabOrder, round from either end, from nowhere to the first
    //   (the last); a text field entered so selects all it holds;
    // - Enter or Space without Ctrl, Alt or Meta presses the focused push
    //   button (the window has no default button);
    // - in the grade input, a key GradeKeyRefused refuses is used up;
    // - everything else is the focused control's own.
    KeyboardAnswer KeyPressed(const KeyPress& key, Control focused, bool decimalsListOpen) const;

    // The grade input received the keyboard. Every way in but a left click
    // into it selects all it holds, so the next digit replaces the grades.
    KeyboardAnswer GradeInputEntered(Entry how) const;

    // The pointer pressed on a place that takes no keyboard while `focused`
    // had it: the keyboard stays there.
    KeyboardAnswer PlaceClicked(Place place, Control focused) const;

    // Text handed to the grade input in one piece (an input method, a dead
    // key, an on-screen keyboard): what AcceptedGradeText lets pass goes in.
    KeyboardAnswer GradeTextCommitted(std::string_view committed) const;

    // druckBtnClick: looks up the printer, unless a print of this window is
    // under way already (the look-up, the dialog or a job being handed
    // over), which "Druckvorgang läuft" turns this press away for. Each
    // outcome the front end reports moves the print on; a Failed outcome
    // comes with its message as `failure`. An outcome of a print that has
    // ended otherwise changes nothing.
    PrintAnswer PrintPressed();
    PrintAnswer PrinterLookedUp(PrinterLookUp outcome, std::string_view failure = {});
    PrintAnswer PrintDialogClosed(PrintDialogOutcome outcome, std::string_view failure = {});
    // The spooler took the job (`failure` empty), or the hand-over failed.
    // Either way printing is open again.
    PrintAnswer JobHandedOver(std::string_view failure);
    // A job handed over earlier was printed (`failure` empty) or not; the
    // print under way, if any, is another one.
    PrintAnswer JobEnded(std::string_view failure) const;
    PrintState Printing() const { return printState_; }

    // kopierenBtnClick.
    WindowAnswer CopyPressed() const;

    // The clipboard took the report (`failure` empty: screen readers hear
    // so) or refused it with `failure`.
    WindowAnswer CopyFinished(std::string_view failure) const;

    // A step the platform carried out (printing, copying) failed with
    // `message`; an empty message is no failure.
    WindowAnswer Failed(std::string_view message) const;

    // What the window shows.
    const std::string& Text(Display display) const;
    const std::vector<std::string>& ReportLines() const { return reportLines_; }
    std::string_view RoundingHint() const { return roundingHint_; }
    bool DetailsButtonFlat() const { return detailsButtonFlat_; }
    int ClientHeight() const;
    const std::string& DecimalSeparator() const { return decimalSeparator_; }

private:
    void Recalculate(const WindowInputs& inputs, WindowAnswer& answer);
    void Show(Display display, std::string text, WindowAnswer& answer);

    std::string decimalSeparator_;
    std::array<std::string, kDisplayCount> texts_;
    std::vector<std::string> reportLines_;
    std::string_view roundingHint_;
    bool detailsButtonFlat_;
    // The decimals text the last recalculation read.
    std::string lastDecimalsText_;
    PrintState printState_ = PrintState::Idle;
};

}  // namespace core
