#include "report_printer.h"

#include <QFont>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>

#include "core/core_error.h"
#include "core/messages.h"
#include "core/page_layout.h"
#include "utf16_text.h"

namespace ui {

namespace {

[[noreturn]] void Fail(std::string_view message) { throw core::CoreError(std::string(message)); }

}  // namespace

void RenderReport(QPagedPaintDevice& device, const QStringList& lines)
{
    QFont font(FromUtf8(core::kReportFontFamily));
    font.setPointSize(core::kReportFontPoints);
    font.setStyleStrategy(QFont::PreferMatch);

    // Laid out before anything is painted: a page with no room for one line
    // gives no document at all, rather than one the spooler would have to
    // throw away. The positions count from the top-left corner of the
    // printable area, which is where QPainter puts its origin on a paged
    // device.
    const QFontMetrics metrics(font, &device);
    const core::ReportLayout layout =
        core::LayOutReport({device.logicalDpiX(), device.logicalDpiY(), device.width(), device.height()},
                           static_cast<std::size_t>(lines.size()), metrics.lineSpacing());
    const auto& pages = layout.pages;

    QPainter painter;
    if (!painter.begin(&device))
        Fail(core::kReportNotPrinted);
    painter.setFont(font);
    painter.setPen(Qt::black);

    for (std::size_t page = 0; page < pages.size(); ++page) {
        if (page > 0 && !device.newPage()) {
            painter.end();
            Fail(core::kReportNotPrinted);
        }
        int baseline = layout.area.top + metrics.ascent();
        for (std::size_t i = pages[page].first; i < pages[page].first + pages[page].count; ++i) {
            painter.drawText(QPoint(layout.area.left, baseline), lines.value(static_cast<qsizetype>(i)));
            baseline += metrics.lineSpacing();
        }
    }

    if (!painter.end())
        Fail(core::kReportNotPrinted);
}

}  // namespace ui
