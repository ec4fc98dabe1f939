/*
 * Replays sequences of print events on a MainWindow and checks the answer to the last event and
 * the state it leaves. A print runs from Idle through LookingUpPrinter, ChoosingPrinter and
 * HandingOver back to Idle; the window says what to do next, and the front end reports each
 * outcome through the matching method. Happen() turns an event into that call, so a case is just a
 * list of events. An outcome counts only in the state that waits for it, but a failure to print is
 * shown even when it comes late.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "core/main_window.h"
#include "case_name.h"

using core::MainWindow;
using core::PrintAnswer;
using core::PrintDialogOutcome;
using core::PrinterLookUp;
using core::PrintState;
using core::PrintStep;

namespace {

using core_tests::NameOf;

// One thing that happens to a print: the button pressed, or an outcome the
// front end reports.
struct PrintEvent {
    // The kind decides which window method is called and how outcome is to be read.
    enum Kind { Press, LookedUp, DialogClosed, HandedOver, Ended } kind;
    // Kept as an int so that one struct can carry either enum; it stays 0 and unread for the other
    // kinds.
    int outcome = 0;  // PrinterLookUp or PrintDialogOutcome
    // An empty text means that nothing failed.
    const char* failure = "";
};

const PrintEvent kPress{PrintEvent::Press};
PrintEvent LookedUp(PrinterLookUp outcome, const char* failure = "")
{
    // The cast to int is undone in Happen(), which picks the enum by kind, so the kind set here
    // must match the type of the outcome.
    return {PrintEvent::LookedUp, static_cast<int>(outcome), failure};
}
PrintEvent Dialog(PrintDialogOutcome outcome, const char* failure = "")
{
    return {PrintEvent::DialogClosed, static_cast<int>(outcome), failure};
}
// Neither event has an outcome enum. The failure text alone tells success from failure, and
// success is the default.
PrintEvent HandedOver(const char* failure = "") { return {PrintEvent::HandedOver, 0, failure}; }
PrintEvent Ended(const char* failure = "") { return {PrintEvent::Ended, 0, failure}; }

const PrintEvent kFound = LookedUp(PrinterLookUp::Found);
const PrintEvent kAccepted = Dialog(PrintDialogOutcome::Accepted);

// Takes the window by reference because the events of a case build on each other: the second press
// in a row is answered differently only because the first changed the state.
PrintAnswer Happen(MainWindow& window, const PrintEvent& event)
{
    switch (event.kind) {
    case PrintEvent::Press: return window.PrintPressed();
    case PrintEvent::LookedUp: return window.PrinterLookedUp(static_cast<PrinterLookUp>(event.outcome), event.failure);
    case PrintEvent::DialogClosed:
        return window.PrintDialogClosed(static_cast<PrintDialogOutcome>(event.outcome), event.failure);
    case PrintEvent::HandedOver: return window.JobHandedOver(event.failure);
    case PrintEvent::Ended: return window.JobEnded(event.failure);
    }
    // Reached only if kind holds none of its enumerators, since each case above returns.
    return {};
}

// A step without an error; the counterpart Error() always has ShowError as its step, so a case
// cannot pair a text with another step by mistake.
PrintAnswer Next(PrintStep step) { return {step, ""}; }
PrintAnswer Error(const char* text) { return {PrintStep::ShowError, text}; }

// Events in order; the answer to the last one and the state after it.
struct PrintCase {
    // Only the end of a sequence is described here. What the earlier events answer is covered by
    // the shorter cases that stop at them.
    const char* what;
    std::vector<PrintEvent> events;
    PrintAnswer answer;
    PrintState state;
    friend void PrintTo(const PrintCase& c, std::ostream* os) { *os << c.what; }
};

class Print : public ::testing::TestWithParam<PrintCase> {};

TEST_P(Print, OutcomesMoveItOn)
{
    const PrintCase& c = GetParam();
    MainWindow window;
    // Overwritten by each event, so it holds the last answer after the loop. A case needs at least
    // one event, or this default answer would be compared.
    PrintAnswer last;
    for (const PrintEvent& event : c.events)
        last = Happen(window, event);
    // Step, text and state are checked one by one, so a failure shows which of them is off.
    EXPECT_EQ(last.step, c.answer.step);
    EXPECT_EQ(last.error, c.answer.error);
    EXPECT_EQ(window.Printing(), c.state);
}

// Expected word for word, since these are the texts the user reads in the error box. kNotPrinted
// also serves as the failure the front end passes in, which must come back unchanged.
constexpr const char* kBusy = "Druckvorgang läuft";
constexpr const char* kNotAnswering = "Der Druckdienst antwortet nicht, die Details wurden nicht gedruckt";
constexpr const char* kNotPrinted = "Der Drucker hat den Auftrag nicht angenommen, die Details wurden nicht gedruckt";

// Follow kPress, kFound, kAccepted, HandedOver(): the answers are LookUpPrinter, ShowPrintDialog,
// HandOverJob and Nothing, and the state is Idle again. An error or a cancel on the way also leads
// to Idle, so the next press starts afresh. A press in between gives kBusy and leaves the state
// alone, which is why kPress, kPress, kFound still opens the dialog. Ended() belongs to an earlier
// job and must not touch the state of the print now running, whether or not it brings an error.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Print,
    ::testing::Values(
        PrintCase{"a press looks for the printer", {kPress}, Next(PrintStep::LookUpPrinter),
                  PrintState::LookingUpPrinter},
        PrintCase{"the printer found opens the dialog", {kPress, kFound}, Next(PrintStep::ShowPrintDialog),
                  PrintState::ChoosingPrinter},
        PrintCase{"no printer", {kPress, LookedUp(PrinterLookUp::NoneFound)},
                  Error("Zur Zeit ist kein Standarddrucker gewählt"), PrintState::Idle},
        PrintCase{"a silent print service", {kPress, LookedUp(PrinterLookUp::NotAnswering)}, Error(kNotAnswering),
                  PrintState::Idle},
        PrintCase{"the look-up fails with the system s text",
                  {kPress, LookedUp(PrinterLookUp::Failed, "Systemfehler.  Code: 5.\r\nZugriff verweigert")},
                  Error("Systemfehler.  Code: 5.\r\nZugriff verweigert"), PrintState::Idle},
        PrintCase{"the dialog cancelled changes nothing", {kPress, kFound, Dialog(PrintDialogOutcome::Cancelled)},
                  Next(PrintStep::Nothing), PrintState::Idle},
        PrintCase{"the dialog accepted hands the job over", {kPress, kFound, kAccepted},
                  Next(PrintStep::HandOverJob), PrintState::HandingOver},
        PrintCase{"the print service falls silent in the dialog",
                  {kPress, kFound, Dialog(PrintDialogOutcome::NotAnswering)}, Error(kNotAnswering), PrintState::Idle},
        PrintCase{"the dialog fails", {kPress, kFound, Dialog(PrintDialogOutcome::Failed, "Ausgewählter Drucker ist ungültig")},
                  Error("Ausgewählter Drucker ist ungültig"), PrintState::Idle},
        PrintCase{"the job handed over opens printing again", {kPress, kFound, kAccepted, HandedOver()},
                  Next(PrintStep::Nothing), PrintState::Idle},
        PrintCase{"the hand-over fails", {kPress, kFound, kAccepted, HandedOver(kNotPrinted)}, Error(kNotPrinted),
                  PrintState::Idle},
        // "Druckvorgang läuft" for every press while this window's print is
        // under way, and the print goes on.
        PrintCase{"pressed again while looking", {kPress, kPress}, Error(kBusy), PrintState::LookingUpPrinter},
        PrintCase{"pressed again over the dialog", {kPress, kFound, kPress}, Error(kBusy),
                  PrintState::ChoosingPrinter},
        PrintCase{"pressed again while handing over", {kPress, kFound, kAccepted, kPress}, Error(kBusy),
                  PrintState::HandingOver},
        PrintCase{"the busy print goes on", {kPress, kPress, kFound}, Next(PrintStep::ShowPrintDialog),
                  PrintState::ChoosingPrinter},
        // Once the spooler has the job, the next print may start beside it.
        PrintCase{"pressed again once handed over", {kPress, kFound, kAccepted, HandedOver(), kPress},
                  Next(PrintStep::LookUpPrinter), PrintState::LookingUpPrinter},
        PrintCase{"pressed again after a cancel", {kPress, kFound, Dialog(PrintDialogOutcome::Cancelled), kPress},
                  Next(PrintStep::LookUpPrinter), PrintState::LookingUpPrinter},
        PrintCase{"pressed again after no printer", {kPress, LookedUp(PrinterLookUp::NoneFound), kPress},
                  Next(PrintStep::LookUpPrinter), PrintState::LookingUpPrinter},
        PrintCase{"an earlier job printed", {kPress, kFound, kAccepted, HandedOver(), kPress, Ended()},
                  Next(PrintStep::Nothing), PrintState::LookingUpPrinter},
        PrintCase{"an earlier job not printed, beside the next print",
                  {kPress, kFound, kAccepted, HandedOver(), kPress, Ended(kNotPrinted)}, Error(kNotPrinted),
                  PrintState::LookingUpPrinter},
        // Outcomes of a print that has ended otherwise.
        PrintCase{"a look-up answer with no print", {LookedUp(PrinterLookUp::Found)}, Next(PrintStep::Nothing),
                  PrintState::Idle},
        PrintCase{"a dialog outcome while looking", {kPress, kAccepted}, Next(PrintStep::Nothing),
                  PrintState::LookingUpPrinter},
        PrintCase{"a second look-up answer", {kPress, kFound, LookedUp(PrinterLookUp::NoneFound)},
                  Next(PrintStep::Nothing), PrintState::ChoosingPrinter},
        // Its report was not printed, so the user hears of it all the same.
        PrintCase{"a failed hand-over that comes late", {HandedOver(kNotPrinted)}, Error(kNotPrinted),
                  PrintState::Idle}),
    NameOf());

}  // namespace
