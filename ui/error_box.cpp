#include "error_box.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "core/messages.h"
#include "qt_text.h"

namespace ui {

void ShowErrorBox(QWidget* parent, std::string_view message)
{
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(),
                    FromUtf8(core::ErrorBoxText(message)), QMessageBox::Ok, parent);
    box.exec();
}

}  // namespace ui
