#include "error_box.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "core/messages.h"
#include "utf16_text.h"
#include "window_hints.h"

namespace ui {

void ShowErrorBox(QWidget* parent, std::string_view message)
{
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(),
                    FromUtf8(core::ErrorBoxText(message)), QMessageBox::Ok, parent);
    // A message box has nothing to minimise or maximise; Qt asks the window
    // manager for both and for resizing.
    AskForCloseBoxOnly(box);
    box.exec();
}

}  // namespace ui
