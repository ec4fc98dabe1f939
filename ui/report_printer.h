#pragma once

#include <QStringList>

class QPagedPaintDevice;

namespace ui {

// Paints the report lines in the report's font, laid out as
// core::LayOutReport has them, page after page. The margins are measured from the device's paint rectangle, so the
// device's page layout must carry exactly the printer's unprintable edges as
// its margins. Throws core::CoreError with the user's message when a page is
// too small for a single line (before anything is painted) or the device
// cannot be painted on. Runs on any thread.
void RenderReport(QPagedPaintDevice& device, const QStringList& lines);

}  // namespace ui
