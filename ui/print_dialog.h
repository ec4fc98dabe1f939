#pragma once

class QPrintDialog;
class QPrinter;
class QWidget;

namespace ui {

// Whether the system has a default printer to start the dialog with.
bool HasDefaultPrinter();

// Gives the print dialog its choices and its place: printer, its properties
// and the number of copies; no printing to a file, no page range, no
// selection; centred horizontally and one third down the monitor of the
// active window.
void SetUpPrintDialog(QPrintDialog& dialog, QWidget* parent);

// Shows the modal print dialog for `printer`, set up as above. Returns true
// when the user accepted it.
bool ExecPrintDialog(QPrinter& printer, QWidget* parent);

}  // namespace ui
