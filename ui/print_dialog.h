#pragma once

class QPrinter;
class QWidget;

namespace ui {

// Whether the system has a default printer to start the dialog with.
bool HasDefaultPrinter();

// Shows the modal print dialog for `printer`: printer, its properties and the
// number of copies; no printing to a file, no page range, no selection. It is
// centred horizontally and one third down the monitor of `parent`.
// Returns true when the user accepted it.
bool ExecPrintDialog(QPrinter& printer, QWidget* parent);

}  // namespace ui
