#include "report_clipboard.h"

#include <QMimeData>

namespace ui {

QString PlatformLineBreak() { return QStringLiteral("\n"); }

QMimeData* ReportMimeData(const QStringList& lines)
{
    auto* data = new QMimeData;
    data->setText(lines.join(PlatformLineBreak()));
    return data;
}

}  // namespace ui
