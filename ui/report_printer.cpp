#include "report_printer.h"

#include <algorithm>

#include <QFont>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>

#include "core/core_error.h"
#include "core/messages.h"
#include "core/page_layout.h"

namespace ui {

namespace {

[[noreturn]] void Fail(std::string_view message) { throw core::CoreError(std::string(message)); }

// Where the text goes, in device pixels from the top-left corner of the
// printable area, which is where QPainter puts its origin on a paged device.
QRect TextArea(const QPagedPaintDevice& device)
{
    const core::PageRect rect =
        core::ComputePageRect(device.logicalDpiX(), device.logicalDpiY(), device.width(), device.height());
    // A page whose margins leave nothing over is printed on its whole
    // printable area, as a rich-edit control does with an empty rectangle.
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return QRect(0, 0, device.width(), device.height());
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}

}  // namespace

void RenderReport(QPagedPaintDevice& device, const QStringList& lines)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(11);
    font.setStyleStrategy(QFont::PreferMatch);

    // Laid out before anything is painted: a page with no room for one line
    // gives no document at all, rather than one the spooler would have to
    // throw away.
    const QRect area = TextArea(device);
    const QFontMetrics metrics(font, &device);
    // The report before any recalculation is one line; an empty list prints
    // like an empty report so the user still gets the page they asked for.
    const auto lineCount = static_cast<std::size_t>(std::max<qsizetype>(lines.size(), 1));
    const auto pages = core::PaginateLines(lineCount, metrics.lineSpacing(), area.height());
    if (pages.empty())
        Fail(core::kPageTooSmall);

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
        int baseline = area.top() + metrics.ascent();
        for (std::size_t i = pages[page].first; i < pages[page].first + pages[page].count; ++i) {
            painter.drawText(QPoint(area.left(), baseline), lines.value(static_cast<qsizetype>(i)));
            baseline += metrics.lineSpacing();
        }
    }

    if (!painter.end())
        Fail(core::kReportNotPrinted);
}

}  // namespace ui
