#include "report_device.h"

#include "core_error.h"
#include "messages.h"

namespace core {

namespace {

[[noreturn]] void Fail(std::string_view message) { throw CoreError(std::string(message)); }

[[noreturn]] void Abort(ReportDevice& device)
{
    device.AbortJob();
    Fail(kReportNotPrinted);
}

}  // namespace

void PrintReport(ReportDevice& device, const std::vector<std::string>& lines)
{
    const PrinterPage page = device.Page();
    const std::optional<std::int32_t> lineHeight = device.UseFont(kReportFont);
    if (!lineHeight)
        Fail(kInvalidPrinter);
    // Laid out before the job begins: a page with no room for one line gives
    // no job at all, rather than one the spooler would have to throw away.
    const ReportLayout layout = LayOutReport(page, lines.size(), *lineHeight);

    if (!device.BeginJob(kPrintJobName))
        Fail(kReportNotPrinted);
    for (const PageLines& onPage : layout.pages) {
        if (!device.BeginPage())
            Abort(device);
        // Every line of a page ends inside the rectangle, so this stays in range.
        std::int32_t top = layout.area.top;
        for (std::size_t i = onPage.first; i < onPage.first + onPage.count; ++i) {
            // The empty report's one line is empty.
            device.DrawLine(layout.area.left, top, i < lines.size() ? std::string_view(lines[i]) : std::string_view());
            top += *lineHeight;
        }
        if (!device.EndPage())
            Abort(device);
    }
    if (!device.EndJob())
        Abort(device);
}

}  // namespace core
