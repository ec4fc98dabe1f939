#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace ui {

// The left cell of a button glyph: the normal image of a glyph whose right
// cell holds the disabled one. The colour of the cell's bottom-left pixel is
// transparent, as the glyphs were drawn for.
QPixmap GlyphPixmap(const QString& resource, int cellWidth);

// The program icon, with its own mask; also the icon of the main window.
QIcon ProgramIcon();

// The maker's logo for the info window, opaque.
QPixmap LogoPixmap();

}  // namespace ui
