/*
 * Loads pictures from the program's Qt resources, cutting and masking glyphs on the way.
 */
#include "pictures.h"

#include <QBitmap>
#include <QImage>

namespace ui {

QPixmap GlyphPixmap(const QString& resource, int cellWidth)
{
    const QImage sheet(resource);
    const QImage cell = sheet.copy(0, 0, cellWidth, sheet.height());
    QPixmap pixmap = QPixmap::fromImage(cell);
    const QRgb transparent = cell.pixel(0, cell.height() - 1);
    // Each pixel of this colour turns transparent, inside the drawing as well as around it.
    pixmap.setMask(QBitmap::fromImage(cell.createMaskFromColor(transparent, Qt::MaskInColor)));
    return pixmap;
}

QIcon ProgramIcon() { return QIcon(QStringLiteral(":/pictures/icon.xpm")); }

QPixmap LogoPixmap() { return QPixmap(QStringLiteral(":/pictures/logo.xpm")); }

}  // namespace ui
