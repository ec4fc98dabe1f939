#include "error_box_catcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QTimer>

ErrorBoxCatcher::ErrorBoxCatcher() { qApp->installEventFilter(this); }

ErrorBoxCatcher::~ErrorBoxCatcher() { qApp->removeEventFilter(this); }

QStringList ErrorBoxCatcher::texts() const
{
    QStringList list;
    for (const Seen& box : seen_)
        list << box.text;
    return list;
}

bool ErrorBoxCatcher::eventFilter(QObject* watched, QEvent* event)
{
    // Caught as it shows, closed once its own event loop runs: no polling, so
    // thousands of boxes cost next to nothing.
    if (event->type() == QEvent::Show) {
        if (auto* box = qobject_cast<QMessageBox*>(watched)) {
            seen_.push_back({box->windowTitle(), box->text(), box->icon(), box->isModal()});
            QTimer::singleShot(0, box, [box] { box->button(QMessageBox::Ok)->click(); });
        }
    }
    return QObject::eventFilter(watched, event);
}
