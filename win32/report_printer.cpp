/*
 * Prints a report on a printer's device context with GDI, as one job. PrintReport checks the
 * context, selects the font, measures the page in device pixels and widens the lines, then passes
 * the results to RenderReport. RenderReport talks only to the PagedDevice interface, so the order
 * of job and page calls stays apart from GDI. The font object has to live until the job has ended,
 * since drawing relies on the font, mapping mode and alignment it set. A job or page step that
 * fails ends in core::CoreError.
 */
#include "report_printer.h"

#include "core/core_error.h"
#include "core/messages.h"
#include "core/page_layout.h"
#include "handles.h"
#include "utf16_text.h"

namespace win32 {

namespace {

[[noreturn]] void Fail(std::string_view message) { throw core::CoreError(std::string(message)); }

// A printer's device context, each step as the spooler answers it.
class GdiPagedDevice final : public PagedDevice {
public:
    explicit GdiPagedDevice(HDC dc) : dc_(dc) {}

    bool StartDoc(std::wstring_view name) override
    {
        // StartDocW needs a null-terminated name, which a view does not promise; the copy lives
        // until the call has returned.
        const std::wstring title(name);
        DOCINFOW info{};
        info.cbSize = sizeof info;
        info.lpszDocName = title.c_str();
        return ::StartDocW(dc_, &info) > 0;
    }
    bool StartPage() override { return ::StartPage(dc_) > 0; }
    // x and y are the text's top left corner in device pixels, because ReportFont has set TA_LEFT,
    // TA_TOP and MM_TEXT on the same context.
    void DrawLine(int x, int y, std::wstring_view text) override
    {
        ::TextOutW(dc_, x, y, text.data(), static_cast<int>(text.size()));
    }
    bool EndPage() override { return ::EndPage(dc_) > 0; }
    bool EndDoc() override { return ::EndDoc(dc_) > 0; }
    void AbortDoc() override { ::AbortDoc(dc_); }

private:
    HDC dc_;
};

// The report's look on the printer, selected for as long as it lives, with
// the mapping mode and text settings the layout counts on.
class ReportFont {
public:
    // The negative font height asks for the height of the characters without internal leading. For
    // example, 12 points at 600 dpi would give 12 * 600 / 72 = 100 pixels.
    explicit ReportFont(HDC dc) : dc_(dc)
    {
        // In MM_TEXT one unit is one device pixel and y grows downwards, so the sizes from
        // GetDeviceCaps serve directly as drawing coordinates.
        oldMapMode_ = ::SetMapMode(dc_, MM_TEXT);
        // The report's size at the printer's own vertical resolution.
        font_.reset(::CreateFontW(-::MulDiv(core::kReportFontPoints, ::GetDeviceCaps(dc_, LOGPIXELSY), 72), 0, 0, 0,
                                  FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                                  DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, Widen(core::kReportFontFamily).c_str()));
        if (font_)
            oldFont_ = ::SelectObject(dc_, font_.get());
        oldAlign_ = ::SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
        oldMode_ = ::SetBkMode(dc_, TRANSPARENT);
        oldColour_ = ::SetTextColor(dc_, RGB(0, 0, 0));
    }
    ~ReportFont()
    {
        ::SetTextColor(dc_, oldColour_);
        ::SetBkMode(dc_, oldMode_);
        ::SetTextAlign(dc_, oldAlign_);
        // The old font goes back before the member font_ is destroyed, which happens after this
        // body: GDI should not be asked to delete a font that is still selected.
        if (oldFont_)
            ::SelectObject(dc_, oldFont_);
        if (oldMapMode_)
            ::SetMapMode(dc_, oldMapMode_);
    }
    ReportFont(const ReportFont&) = delete;
    ReportFont& operator=(const ReportFont&) = delete;

    bool Valid() const { return static_cast<bool>(font_); }

    // Measures the font now selected in the context: the distance from one line's top to the next,
    // or 0 when it cannot be measured.
    int LineHeight() const
    {
        TEXTMETRICW metrics{};
        if (!::GetTextMetricsW(dc_, &metrics))
            return 0;
        return metrics.tmHeight + metrics.tmExternalLeading;
    }

private:
    HDC dc_;
    Font font_;
    HGDIOBJ oldFont_ = nullptr;
    int oldMapMode_ = 0;
    UINT oldAlign_ = 0;
    int oldMode_ = 0;
    COLORREF oldColour_ = 0;
};

}  // namespace

void RenderReport(PagedDevice& device, const PageMetrics& page, const std::vector<std::wstring>& lines)
{
    // Laid out before the job starts: a page with no room for one line gives
    // no job at all, rather than one the spooler would have to throw away.
    const core::ReportLayout layout =
        core::LayOutReport({page.dpiX, page.dpiY, page.width, page.height}, lines.size(), page.lineHeight);

    // No job exists yet when this step fails, so there is nothing to abort; the later failures
    // call AbortDoc before they throw.
    if (!device.StartDoc(Widen(core::kPrintJobName)))
        Fail(core::kReportNotPrinted);
    for (const core::PageLines& onPage : layout.pages) {
        if (!device.StartPage()) {
            device.AbortDoc();
            Fail(core::kReportNotPrinted);
        }
        int top = layout.area.top;
        for (std::size_t i = onPage.first; i < onPage.first + onPage.count; ++i) {
            // The empty report's one line is empty.
            const std::wstring_view text = i < lines.size() ? std::wstring_view(lines[i]) : std::wstring_view();
            device.DrawLine(layout.area.left, top, text);
            top += page.lineHeight;
        }
        if (!device.EndPage()) {
            device.AbortDoc();
            Fail(core::kReportNotPrinted);
        }
    }
    if (!device.EndDoc()) {
        device.AbortDoc();
        Fail(core::kReportNotPrinted);
    }
}

void PrintReport(HDC printer, const std::vector<std::string>& lines)
{
    if (!printer)
        Fail(core::kInvalidPrinter);
    const ReportFont font(printer);
    if (!font.Valid())
        Fail(core::kInvalidPrinter);

    PageMetrics page;
    page.dpiX = ::GetDeviceCaps(printer, LOGPIXELSX);
    page.dpiY = ::GetDeviceCaps(printer, LOGPIXELSY);
    // HORZRES and VERTRES give the printable area in pixels, not the whole sheet.
    page.width = ::GetDeviceCaps(printer, HORZRES);
    page.height = ::GetDeviceCaps(printer, VERTRES);
    page.lineHeight = font.LineHeight();

    std::vector<std::wstring> wide;
    wide.reserve(lines.size());
    for (const std::string& line : lines)
        wide.push_back(Widen(line));

    GdiPagedDevice device(printer);
    RenderReport(device, page, wide);
}

}  // namespace win32
