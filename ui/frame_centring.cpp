/*
 * Places a window twice: from its client size before showing it, then, through a one-shot event
 * filter on its native window, from its frame size at the first expose.
 */
#include "frame_centring.h"

#include <QEvent>
#include <QRect>
#include <QWidget>
#include <QWindow>

#include "core/window_place.h"

namespace ui {

namespace {

void MoveCentred(QWidget& window, const QRect& area, const QSize& outer)
{
    const core::Point origin =
        core::CentredOrigin({area.x(), area.y(), area.width(), area.height()}, outer.width(), outer.height());
    window.move(origin.x, origin.y);
}

// Centres the window again by its frame at the first expose, then goes away.
class CentreAtFirstExpose : public QObject {
public:
    CentreAtFirstExpose(QWidget& window, const QRect& area) : QObject(&window), window_(window), area_(area) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose) {
            // Removed at once, so later exposes cannot pull back a window the user has moved.
            watched->removeEventFilter(this);
            const QSize outer = window_.frameGeometry().size();
            // Equal sizes mean no frame has been reported, and the first placement stands.
            if (outer != window_.size())
                MoveCentred(window_, area_, outer);
            deleteLater();
        }
        return false;
    }

private:
    // The window owns this filter as its child, so the reference stays valid.
    QWidget& window_;
    QRect area_;
};

}  // namespace

void ShowCentredInFrame(QWidget& window, const QRect& area)
{
    MoveCentred(window, area, window.size());
    window.winId();  // the native window carries the filter
    window.windowHandle()->installEventFilter(new CentreAtFirstExpose(window, area));
    window.show();
}

}  // namespace ui
