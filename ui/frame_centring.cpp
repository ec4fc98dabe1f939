/*
 * Places a window by its client size, then corrects the place once its frame is known. A one-shot
 * event filter on the native window waits for the next expose and passes the outer size to a
 * stored function. The widget owns that filter, so the references it holds stay valid.
 */
#include "frame_centring.h"

#include <QEvent>
#include <QRect>
#include <QWidget>
#include <QWindow>
#include <utility>

#include "core/window_place.h"

namespace ui {

namespace {

void MoveCentred(QWidget& window, const QRect& area, const QSize& outer)
{
    const core::Point origin =
        core::CentredOrigin({area.x(), area.y(), area.width(), area.height()}, outer.width(), outer.height());
    window.move(origin.x, origin.y);
}

// Reports the frame at the next expose, then goes away.
class FrameAtExpose : public QObject {
public:
    FrameAtExpose(QWidget& window, std::function<void(const QSize&)> framed)
        : QObject(&window), window_(window), framed_(std::move(framed))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose) {
            // Removed before the callback runs, so a further expose cannot report the frame twice.
            watched->removeEventFilter(this);
            const QSize outer = window_.frameGeometry().size();
            // Equal sizes mean no frame was reported, so the first placement stands.
            if (outer != window_.size())
                framed_(outer);
            // Deferred, as this object is still handling the event.
            deleteLater();
        }
        return false;
    }

private:
    QWidget& window_;
    std::function<void(const QSize&)> framed_;
};

}  // namespace

void WhenFramed(QWidget& window, std::function<void(const QSize& outer)> framed)
{
    window.winId();  // the native window carries the filter
    window.windowHandle()->installEventFilter(new FrameAtExpose(window, std::move(framed)));
}

void ShowCentredInFrame(QWidget& window, const QRect& area)
{
    MoveCentred(window, area, window.size());
    WhenFramed(window, [&window, area](const QSize& outer) { MoveCentred(window, area, outer); });
    window.show();
}

}  // namespace ui
