#include "report_clipboard.h"

#include <QMimeData>

namespace ui {

QString ReportHtml(const QStringList& lines)
{
    // Runs of blanks keep their width, since the colons of the last two lines
    // stand in one column only while they do; a single blank stays a plain
    // one so the pasted words still break and search as usual.
    QStringList escaped;
    escaped.reserve(lines.size());
    for (const QString& line : lines)
        escaped << line.toHtmlEscaped().replace(QStringLiteral("  "), QStringLiteral(" &nbsp;"));
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>"
                          "<div style=\"font-family: Arial; font-size: 11pt; white-space: pre\">") +
           escaped.join(QStringLiteral("<br>")) + QStringLiteral("</div></body></html>");
}

QMimeData* ReportMimeData(const QStringList& lines)
{
    auto* data = new QMimeData;
    const QString text = lines.join(QLatin1Char('\n'));
    data->setText(text);
    // GTK programs and browsers ask for this target first, and Qt does not
    // offer it for plain text by itself.
    data->setData(QStringLiteral("text/plain;charset=utf-8"), text.toUtf8());
    data->setHtml(ReportHtml(lines));
    return data;
}

}  // namespace ui
