#include "report_printer.h"

#include <algorithm>

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "core/core_error.h"
#include "core/messages.h"
#include "core/page_layout.h"

namespace ui {

namespace {

[[noreturn]] void Fail(std::string_view message) { throw core::CoreError(std::string(message)); }

// Where the text goes, in printer pixels from the top-left corner of the
// printable area, which is where QPainter puts its origin on a printer.
QRect TextArea(const QPrinter& printer)
{
    const core::PageRect rect =
        core::ComputePageRect(printer.logicalDpiX(), printer.logicalDpiY(), printer.width(), printer.height());
    // A page whose margins leave nothing over is printed on its whole
    // printable area, as a rich-edit control does with an empty rectangle.
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return QRect(0, 0, printer.width(), printer.height());
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}

// Qt judges a printer once, when it is chosen; one taken away from the
// system since then is only noticed here.
bool Usable(const QPrinter& printer)
{
    if (!printer.isValid())
        return false;
    return printer.outputFormat() == QPrinter::PdfFormat ||
           !QPrinterInfo::printerInfo(printer.printerName()).isNull();
}

bool Failed(const QPrinter& printer)
{
    return printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted;
}

// Ends a started job without handing anything to the spooler.
void AbortJob(QPrinter& printer, QPainter& painter)
{
    printer.abort();
    if (painter.isActive())
        painter.end();
}

}  // namespace

void PrintReport(QPrinter& printer, const QStringList& lines)
{
    if (!Usable(printer))
        Fail(core::kInvalidPrinter);

    printer.setDocName(QString::fromLatin1(kPrintJobName));
    printer.setFullPage(false);  // margins count from the printable area

    QFont font(QStringLiteral("Arial"));
    font.setPointSize(11);
    font.setStyleStrategy(QFont::PreferMatch);

    // Laid out before the job starts: a page with no room for one line gives
    // no job at all, rather than one the spooler would have to throw away.
    const QRect area = TextArea(printer);
    const QFontMetrics metrics(font, &printer);
    // The report before any recalculation is one line; an empty list prints
    // like an empty report so the user still gets the page they asked for.
    const auto lineCount = static_cast<std::size_t>(std::max<qsizetype>(lines.size(), 1));
    const auto pages = core::PaginateLines(lineCount, metrics.lineSpacing(), area.height());
    if (pages.empty())
        Fail(core::kPageTooSmall);

    QPainter painter;
    if (!painter.begin(&printer) || Failed(printer)) {
        AbortJob(printer, painter);
        Fail(core::kReportNotPrinted);
    }
    painter.setFont(font);
    painter.setPen(Qt::black);

    for (std::size_t page = 0; page < pages.size(); ++page) {
        if (page > 0) {
            // The window stays responsive while a long report goes out.
            QCoreApplication::processEvents();
            if (!printer.newPage() || Failed(printer)) {
                AbortJob(printer, painter);
                Fail(core::kReportNotPrinted);
            }
        }
        int baseline = area.top() + metrics.ascent();
        for (std::size_t i = pages[page].first; i < pages[page].first + pages[page].count; ++i) {
            painter.drawText(QPoint(area.left(), baseline), lines.value(static_cast<qsizetype>(i)));
            baseline += metrics.lineSpacing();
        }
    }

    if (!painter.end() || Failed(printer))
        Fail(core::kReportNotPrinted);
}

}  // namespace ui
