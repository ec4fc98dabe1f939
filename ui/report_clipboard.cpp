#include "report_clipboard.h"

#include <QMimeData>
#include <string>
#include <vector>

#include "core/report_clipboard.h"
#include "utf16_text.h"

namespace ui {

namespace {

core::ClipboardReport ForClipboard(const QStringList& lines)
{
    std::vector<std::string> utf8;
    utf8.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& line : lines)
        utf8.push_back(ToUtf8(line));
    return core::ReportForClipboard(utf8, core::LineEnds::Lf);
}

}  // namespace

QString ReportHtml(const QStringList& lines) { return FromUtf8(ForClipboard(lines).html); }

QMimeData* ReportMimeData(const QStringList& lines)
{
    const core::ClipboardReport report = ForClipboard(lines);
    auto* data = new QMimeData;
    data->setText(FromUtf8(report.text));
    // GTK programs and browsers ask for this target first, and Qt does not
    // offer it for plain text by itself.
    data->setData(QStringLiteral("text/plain;charset=utf-8"), QByteArray::fromStdString(report.text));
    data->setHtml(FromUtf8(report.html));
    // Word processors take the report in its font from either form; RTF is
    // what the Windows program offers them too.
    data->setData(QStringLiteral("text/rtf"), QByteArray::fromStdString(report.rtf));
    return data;
}

}  // namespace ui
