#include "print_dialog.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace ui {

bool HasDefaultPrinter() { return !QPrinterInfo::defaultPrinter().isNull(); }

bool ExecPrintDialog(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace ui
