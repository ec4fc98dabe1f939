#include "report_printer.h"

#include <QPrinter>

namespace ui {

void PrintReport(QPrinter& printer, const QStringList& lines)
{
    Q_UNUSED(printer);
    Q_UNUSED(lines);
}

}  // namespace ui
