/*
 * Lets QFrame paint the sunken edge first, then draws a one-pixel light and dark bevel inside the
 * contents rectangle.
 */
#include "bevel_panel.h"

#include <QPainter>

BevelPanel::BevelPanel(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setLineWidth(2);
}

void BevelPanel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect inner = contentsRect().adjusted(0, 0, -1, -1);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(inner.topLeft(), inner.topRight());
    painter.drawLine(inner.topLeft(), inner.bottomLeft());
    // Drawn after the light lines, so the two shared corners, top right and bottom left, end up
    // dark.
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(inner.bottomLeft(), inner.bottomRight());
    painter.drawLine(inner.topRight(), inner.bottomRight());
}
