// The main window's print: the model decides each step, this window carries
// it out and reports how it went.
#include <QPrinter>
#include <algorithm>
#include <string>

#include "Unit1.h"
#include "core/core_error.h"
#include "default_printer_lookup.h"
#include "print_dialog.h"
#include "print_job.h"

void TForm1::druckBtnClick() { Apply(model_.PrintPressed()); }

void TForm1::Apply(const core::PrintAnswer& answer)
{
    switch (answer.step) {
    case core::PrintStep::Nothing: break;
    case core::PrintStep::LookUpPrinter:
        // Asked off the window's thread: a scheduler that has stopped
        // answering must not freeze the window.
        printerLookUp_ = std::make_unique<ui::DefaultPrinterLookUp>(
            [this](ui::DefaultPrinter found) { PrinterLookUpFinished(found); });
        break;
    case core::PrintStep::ShowPrintDialog: ShowPrintDialog(); break;
    case core::PrintStep::HandOverJob: HandOverPrintJob(); break;
    case core::PrintStep::ShowError: Apply(model_.Failed(answer.error)); break;
    }
}

void TForm1::PrinterLookUpFinished(ui::DefaultPrinter answer)
{
    // Called from inside the look-up: it goes once that is over.
    printerLookUp_.release()->deleteLater();
    switch (answer) {
    case ui::DefaultPrinter::Set: Apply(model_.PrinterLookedUp(core::PrinterLookUp::Found)); break;
    case ui::DefaultPrinter::None: Apply(model_.PrinterLookedUp(core::PrinterLookUp::NoneFound)); break;
    case ui::DefaultPrinter::NotAnswering: Apply(model_.PrinterLookedUp(core::PrinterLookUp::NotAnswering)); break;
    }
}

void TForm1::ShowPrintDialog()
{
    // The printer chosen in the dialog stays the current one for the whole run.
    switch (ui::ChoosePrinter(printer_, this)) {
    case ui::PrinterChoice::Accepted: Apply(model_.PrintDialogClosed(core::PrintDialogOutcome::Accepted)); break;
    case ui::PrinterChoice::Cancelled: Apply(model_.PrintDialogClosed(core::PrintDialogOutcome::Cancelled)); break;
    case ui::PrinterChoice::SchedulerNotAnswering:
        Apply(model_.PrintDialogClosed(core::PrintDialogOutcome::NotAnswering));
        break;
    }
}

void TForm1::HandOverPrintJob()
{
    // The report as it stands now goes out; typing on while the scheduler
    // takes the job changes only the next one.
    try {
        printJob_ = std::make_unique<ui::PrintJob>(
            ui::MakePrintRequest(*printer_, ReportLines()),
            [this](ui::PrintJob& job, const std::string& error) { PrintJobHandedOver(job, error); },
            [this](ui::PrintJob& job, const std::string& error) { PrintJobFollowed(job, error); });
    } catch (const core::CoreError& error) {
        Apply(model_.JobHandedOver(error.message()));
    }
}

void TForm1::PrintJobHandedOver(ui::PrintJob& job, const std::string& error)
{
    if (printJob_.get() != &job)
        return;
    if (error.empty()) {
        // The scheduler has the job, however long it keeps it waiting; it is
        // followed beside the others.
        followedJobs_.push_back(std::move(printJob_));
    } else {
        // Called from inside the job's own signal: it goes once that is over.
        printJob_.release()->deleteLater();
    }
    Apply(model_.JobHandedOver(error));
}

void TForm1::PrintJobFollowed(ui::PrintJob& job, const std::string& error)
{
    const auto followed = std::find_if(followedJobs_.begin(), followedJobs_.end(),
                                       [&job](const auto& candidate) { return candidate.get() == &job; });
    if (followed == followedJobs_.end())
        return;
    // Called from inside the job's own signal: it goes once that is over.
    followed->release()->deleteLater();
    followedJobs_.erase(followed);
    Apply(model_.JobEnded(error));
}
