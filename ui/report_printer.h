#pragma once

#include <QStringList>

class QPrinter;

namespace ui {

inline constexpr char kPrintJobName[] = "Quotientling-Details";

// Prints the report lines in Arial 11 pt inside the report margins, page after
// page, as one job named kPrintJobName. Throws core::CoreError with the user's
// message when the printer cannot be used, the job or a page cannot be started
// or finished, or a page is too small for a single line (the job then ends
// without output).
void PrintReport(QPrinter& printer, const QStringList& lines);

}  // namespace ui
