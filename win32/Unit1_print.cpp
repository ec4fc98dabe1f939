// The main window's print: the steps its model asks for, carried out one
// after the other, each outcome reported back for the next.
#include "Unit1.h"

#include "core/core_error.h"
#include "core/messages.h"
#include "print_dialog.h"
#include "print_job.h"

void TForm1::druckBtnClick() { Apply(model_.PrintPressed()); }

void TForm1::Apply(core::PrintAnswer answer)
{
    for (;;) {
        switch (answer.step) {
        case core::PrintStep::Nothing:
            return;
        case core::PrintStep::ShowError:
            ShowError(answer.error);
            return;
        case core::PrintStep::LookUpPrinter:
            answer = LookUpPrinter();
            break;
        case core::PrintStep::ShowPrintDialog:
            answer = ShowPrintDialog();
            break;
        case core::PrintStep::HandOverJob:
            HandOverJob();
            return;
        }
    }
}

core::PrintAnswer TForm1::LookUpPrinter()
{
    try {
        win32::RequireDefaultPrinter();
    } catch (const core::CoreError& error) {
        const bool none = error.message() == core::kNoDefaultPrinter;
        return model_.PrinterLookedUp(none ? core::PrinterLookUp::NoneFound : core::PrinterLookUp::Failed,
                                      error.message());
    }
    return model_.PrinterLookedUp(core::PrinterLookUp::Found);
}

core::PrintAnswer TForm1::ShowPrintDialog()
{
    try {
        // A printer chosen earlier that has gone since is forgotten: the
        // dialog opens on the default printer.
        if (!win32::CurrentPrinterUsable(printSettings_))
            printSettings_.Forget();
        // The printer chosen in the dialog stays the current one for the run.
        const bool accepted = win32::ExecPrintDialog(printSettings_, Handle());
        return model_.PrintDialogClosed(accepted ? core::PrintDialogOutcome::Accepted
                                                 : core::PrintDialogOutcome::Cancelled);
    } catch (const core::CoreError& error) {
        return model_.PrintDialogClosed(core::PrintDialogOutcome::Failed, error.message());
    }
}

void TForm1::HandOverJob()
{
    // The report and the printer as they are now go out on a thread of their
    // own: the windows keep answering while the spooler takes its time, and
    // typing on changes only the next job.
    win32::PrintRequest request{printSettings_.Printer(), model_.ReportLines()};
    printJob_ = std::make_unique<win32::PrintJob>(
        [request = std::move(request)] { win32::RunPrintJob(request); }, Handle(), kPrintJobFinished);
}

void TForm1::OnPrintJobFinished()
{
    if (!printJob_)
        return;
    const std::string error = printJob_->Error();
    printJob_.reset();
    Apply(model_.JobHandedOver(error));
}
