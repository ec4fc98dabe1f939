// The window's print, from the press of its button to the spooler's answer.
#include "main_window.h"
#include "messages.h"

namespace core {

namespace {

PrintAnswer Next(PrintStep step)
{
    PrintAnswer answer;
    answer.step = step;
    return answer;
}

// An empty message is no failure to show.
PrintAnswer Error(std::string_view message)
{
    PrintAnswer answer;
    if (!message.empty()) {
        answer.step = PrintStep::ShowError;
        answer.error = message;
    }
    return answer;
}

}  // namespace

PrintAnswer MainWindow::PrintPressed()
{
    if (printState_ != PrintState::Idle)
        return Error(kPrintingInProgress);
    printState_ = PrintState::LookingUpPrinter;
    return Next(PrintStep::LookUpPrinter);
}

// An outcome that comes in another state than the one that asked for it is
// a late answer to a print that has ended otherwise: it changes nothing.
PrintAnswer MainWindow::PrinterLookedUp(PrinterLookUp outcome, std::string_view failure)
{
    if (printState_ != PrintState::LookingUpPrinter)
        return {};
    printState_ = PrintState::Idle;
    switch (outcome) {
    case PrinterLookUp::Found:
        printState_ = PrintState::ChoosingPrinter;
        return Next(PrintStep::ShowPrintDialog);
    case PrinterLookUp::NoneFound: return Error(kNoDefaultPrinter);
    case PrinterLookUp::NotAnswering: return Error(kPrintServiceNotAnswering);
    case PrinterLookUp::Failed: break;
    }
    return Error(failure);
}

PrintAnswer MainWindow::PrintDialogClosed(PrintDialogOutcome outcome, std::string_view failure)
{
    if (printState_ != PrintState::ChoosingPrinter)
        return {};
    printState_ = PrintState::Idle;
    switch (outcome) {
    case PrintDialogOutcome::Accepted:
        printState_ = PrintState::HandingOver;
        return Next(PrintStep::HandOverJob);
    case PrintDialogOutcome::Cancelled: return {};
    case PrintDialogOutcome::NotAnswering: return Error(kPrintServiceNotAnswering);
    case PrintDialogOutcome::Failed: break;
    }
    return Error(failure);
}

PrintAnswer MainWindow::JobHandedOver(std::string_view failure)
{
    // A job that failed is told about even when it comes late: its report
    // was not printed.
    if (printState_ == PrintState::HandingOver)
        printState_ = PrintState::Idle;
    return Error(failure);
}

PrintAnswer MainWindow::JobEnded(std::string_view failure) const { return Error(failure); }

}  // namespace core
