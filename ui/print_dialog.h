#pragma once

#include <memory>

class QPrintDialog;
class QPrinter;
class QWidget;

namespace ui {

// Gives the print dialog its choices and its place: printer, its properties
// and the number of copies; no printing to a file, no page range, no
// selection; centred horizontally and one third down the monitor of the
// active window.
void SetUpPrintDialog(QPrintDialog& dialog, QWidget* parent);

// Shows the modal print dialog for `printer`, set up as above. Returns true
// when the user accepted it.
bool ExecPrintDialog(QPrinter& printer, QWidget* parent);

enum class PrinterChoice { Accepted, Cancelled, SchedulerNotAnswering };

// Makes `printer` for the default printer when there is none yet and lets the
// user choose in the print dialog. Qt asks the scheduler on this thread
// meanwhile; its silence is borne for core::kWindowSchedulerSilenceLimit in
// all (BoundSchedulerWaits), and once a question has been given up the
// dialog is not shown, or its choice not taken: SchedulerNotAnswering. For a
// scheduler that was seen answering just before. GUI thread only.
PrinterChoice ChoosePrinter(std::unique_ptr<QPrinter>& printer, QWidget* parent);

}  // namespace ui
