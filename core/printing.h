#pragma once

#include <string>

namespace core {

// Where a press of the print button stands. A job the platform has taken
// over is no longer the window's: printing is open again while the platform
// follows the job to its end, and a second print may start beside it.
enum class PrintState {
    Idle,
    LookingUpPrinter,  // asking for the default printer before the dialog
    ChoosingPrinter,   // the print dialog is open
    HandingOver,       // the job is being handed to the platform's spooler
};

// What the platform found when it looked up the default printer.
enum class PrinterLookUp {
    Found,
    NoneFound,     // no printer, or none is the default
    NotAnswering,  // the print service did not answer in time
    Failed,        // another failure, with the platform's message
};

// How the print dialog ended.
enum class PrintDialogOutcome {
    Accepted,
    Cancelled,
    NotAnswering,  // the print service stopped answering while it was open
    Failed,        // the dialog failed, with its message
};

// The one thing the front end does next for a print.
enum class PrintStep {
    Nothing,
    LookUpPrinter,    // look up the default printer, then report PrinterLookedUp
    ShowPrintDialog,  // open the print dialog, then report PrintDialogClosed
    // Hand the platform a job of MainWindow::ReportLines() as they stand now
    // for the printer chosen, then report JobHandedOver and, where the
    // platform follows the job further, JobEnded.
    HandOverJob,
    ShowError,        // the error box, with `error`
};

struct PrintAnswer {
    PrintStep step = PrintStep::Nothing;
    std::string error;  // ShowError: the message, without the box's full stop
    friend bool operator==(const PrintAnswer&, const PrintAnswer&) = default;
};

}  // namespace core
