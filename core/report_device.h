#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "page_layout.h"
#include "report_font.h"

namespace core {

// A printer as the report's page loop drives it, one step at a time. Places
// and sizes are in the printer's pixels, counted from the top-left corner of
// its printable area; a line is placed by the top-left corner of its cell.
class ReportDevice {
public:
    virtual ~ReportDevice() = default;

    // The printer's resolution and the size of its printable area.
    virtual PrinterPage Page() = 0;
    // Takes `font` for every line drawn from now on and answers the height
    // of one of its lines, line spacing included; nothing when the printer
    // cannot give the report that font at all.
    virtual std::optional<std::int32_t> UseFont(const ReportFont& font) = 0;

    // Each step answers false when the printer refused it.
    virtual bool BeginJob(std::string_view name) = 0;
    virtual bool BeginPage() = 0;
    // One line, UTF-8.
    virtual void DrawLine(std::int32_t left, std::int32_t top, std::string_view text) = 0;
    virtual bool EndPage() = 0;
    virtual bool EndJob() = 0;
    // Throws away the job begun, after a step it refused.
    virtual void AbortJob() = 0;
};

// Prints `lines` in kReportFont as one job named kPrintJobName, laid out as
// LayOutReport has them: every page's lines from the top of the report's
// rectangle down. Throws CoreError with the user's message: kInvalidPrinter
// when the printer has no font for the report, the layout's errors (a page
// too small for one line, margins that overflow) before a job is begun, and
// kReportNotPrinted when the printer refuses a step, the job aborted once it
// was begun and nothing more asked of the device.
void PrintReport(ReportDevice& device, const std::vector<std::string>& lines);

}  // namespace core
