#pragma once

#include <QString>
#include <QStringList>

class QMimeData;

namespace ui {

// The line break of the platform's plain text: CR LF on Windows, LF elsewhere.
QString PlatformLineBreak();

// The report for the clipboard: plain text with the platform's line breaks,
// and rich text in Arial 11 pt so it pastes formatted into a word processor.
QMimeData* ReportMimeData(const QStringList& lines);

}  // namespace ui
