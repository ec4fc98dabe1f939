#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace win32 {

// A printer's pages as the spooler offers them, one job's steps at a time.
// GdiPagedDevice drives a printer's device context; tests put in one that
// fails on cue.
class PagedDevice {
public:
    virtual ~PagedDevice() = default;
    virtual bool StartDoc(std::wstring_view name) = 0;
    virtual bool StartPage() = 0;
    // One line of text with its cell's top-left corner at x, y.
    virtual void DrawLine(int x, int y, std::wstring_view text) = 0;
    virtual bool EndPage() = 0;
    virtual bool EndDoc() = 0;
    virtual void AbortDoc() = 0;
};

// What the layout of a page needs from the printer, in printer pixels.
struct PageMetrics {
    int dpiX = 0, dpiY = 0;     // LOGPIXELSX, LOGPIXELSY
    int width = 0, height = 0;  // HORZRES, VERTRES: the printable area
    int lineHeight = 0;         // of the report's font on this printer
};

// Prints the lines inside the report margins, page after page, as one job
// named core::kPrintJobName (core::LayOutReport). Throws core::CoreError with
// the user's message when the margins overflow, a page is too small for one
// line (no job is started then), or a spooler step fails (the job is aborted
// once it was started).
void RenderReport(PagedDevice& device, const PageMetrics& page, const std::vector<std::wstring>& lines);

// The report in its font (core::kReportFontFamily, kReportFontPoints) on the
// printer behind `printer`, as above. Blocks while the spooler works
// (PrintJob runs it away from the windows).
void PrintReport(HDC printer, const std::vector<std::string>& lines);

}  // namespace win32
