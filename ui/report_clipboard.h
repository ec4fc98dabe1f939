#pragma once

#include <QString>
#include <QStringList>

class QMimeData;

namespace ui {

// The report as the HTML document core::ReportForClipboard writes.
QString ReportHtml(const QStringList& lines);

// The report for the clipboard: plain text with LF line breaks, as the
// desktops this front end runs on expect them, also under the name of UTF-8
// plain text, and the HTML and RTF so it pastes formatted into a word
// processor; every form as core::ReportForClipboard writes it.
QMimeData* ReportMimeData(const QStringList& lines);

}  // namespace ui
