#include "modal_stacking.h"

#include <QApplication>
#include <QEvent>
#include <algorithm>

#include "window_hints.h"

namespace ui {

void ModalStacking::Install(QApplication& app) { app.installEventFilter(new ModalStacking(&app)); }

bool ModalStacking::eventFilter(QObject* watched, QEvent* event)
{
    // The show event comes before the window is mapped, so the window manager
    // learns of the change before it stacks the new window. Spontaneous ones
    // come from the window manager (minimising, restoring) and change nothing.
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Hide) && !event->spontaneous() && watched->isWidgetType()) {
        auto* window = static_cast<QWidget*>(watched);
        if (window->isWindow() && window->isModal()) {
            if (type == QEvent::Show)
                ModalShown(window);
            else
                ModalGone(window);
        }
    }
    return QObject::eventFilter(watched, event);
}

void ModalStacking::ModalShown(QWidget* modal)
{
    if (std::find(modals_.begin(), modals_.end(), modal) == modals_.end()) {
        modals_.push_back(modal);
        // A box deleted while showing sends no hide event.
        connect(modal, &QObject::destroyed, this, &ModalStacking::ModalGone);
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const bool isModal = std::find(modals_.begin(), modals_.end(), window) != modals_.end();
        const bool yielded = std::find(yielded_.begin(), yielded_.end(), window) != yielded_.end();
        if (isModal || yielded || !window->isVisible() || !(window->windowFlags() & Qt::WindowStaysOnTopHint))
            continue;
        SetStaysOnTopAtWindowManager(*window, false);
        yielded_.emplace_back(window);
    }
}

void ModalStacking::ModalGone(QObject* modal)
{
    const auto found = std::find(modals_.begin(), modals_.end(), modal);
    if (found == modals_.end())
        return;
    modals_.erase(found);
    disconnect(modal, &QObject::destroyed, this, &ModalStacking::ModalGone);
    if (!modals_.empty())
        return;
    for (const QPointer<QWidget>& window : yielded_) {
        if (window)
            SetStaysOnTopAtWindowManager(*window, window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }
    yielded_.clear();
}

}  // namespace ui
