/*
 * Every 10 ms it looks for a visible modal message box, records what that shows and only then
 * presses OK, which closes the box.
 */
#include "error_box_catcher.h"

#include <QAbstractButton>
#include <QApplication>

ErrorBoxCatcher::ErrorBoxCatcher()
{
    connect(&timer_, &QTimer::timeout, this, &ErrorBoxCatcher::poll);
    timer_.start(10);
}

void ErrorBoxCatcher::poll()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    seen_.push_back({box->windowTitle(), box->text(), box->icon(), box->isModal()});
    box->button(QMessageBox::Ok)->click();
}
