#pragma once

#include <QStringList>

class QPdfWriter;

namespace ui {

// The report as one document of `writer`, through core::PrintReport: the
// core lays out its pages and names its font, this paints them. The margins
// are measured from the writer's paint rectangle, so its page layout must
// carry exactly the printer's unprintable edges as its margins. Throws
// core::CoreError with the user's message (before anything is painted when
// the layout fails). Runs on any thread.
void RenderReport(QPdfWriter& writer, const QStringList& lines);

}  // namespace ui
