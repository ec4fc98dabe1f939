#pragma once

#include <QString>
#include <QStringList>

class QMimeData;

namespace ui {

// The report as an HTML document in Arial 11 pt, one line per report line,
// blanks kept and every character that HTML gives a meaning escaped.
QString ReportHtml(const QStringList& lines);

// The report for the clipboard: plain text with LF line breaks, as the
// desktops this front end runs on expect them, also under the name of UTF-8
// plain text, and the rich text above so it pastes formatted into a word
// processor.
QMimeData* ReportMimeData(const QStringList& lines);

}  // namespace ui
