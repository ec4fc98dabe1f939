#include "report_printer.h"

#include "core/core_error.h"
#include "core/messages.h"
#include "core/report_device.h"
#include "handles.h"
#include "utf16_text.h"

namespace win32 {

namespace {

// A printer's device context as the core's page loop drives it: the
// report's font selected, with the mapping mode and text settings the layout
// counts on, for as long as the device lives.
class GdiReportDevice final : public core::ReportDevice {
public:
    explicit GdiReportDevice(HDC dc) : dc_(dc)
    {
        oldMapMode_ = ::SetMapMode(dc_, MM_TEXT);
        oldAlign_ = ::SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
        oldMode_ = ::SetBkMode(dc_, TRANSPARENT);
        oldColour_ = ::SetTextColor(dc_, RGB(0, 0, 0));
    }
    ~GdiReportDevice() override
    {
        ::SetTextColor(dc_, oldColour_);
        ::SetBkMode(dc_, oldMode_);
        ::SetTextAlign(dc_, oldAlign_);
        if (oldFont_)
            ::SelectObject(dc_, oldFont_);
        if (oldMapMode_)
            ::SetMapMode(dc_, oldMapMode_);
    }
    GdiReportDevice(const GdiReportDevice&) = delete;
    GdiReportDevice& operator=(const GdiReportDevice&) = delete;

    core::PrinterPage Page() override
    {
        return {::GetDeviceCaps(dc_, LOGPIXELSX), ::GetDeviceCaps(dc_, LOGPIXELSY), ::GetDeviceCaps(dc_, HORZRES),
                ::GetDeviceCaps(dc_, VERTRES)};
    }

    std::optional<std::int32_t> UseFont(const core::ReportFont& font) override
    {
        // Windows has the family itself; the font mapper stands in for it
        // where it is missing.
        Font made(::CreateFontW(-::MulDiv(font.points, ::GetDeviceCaps(dc_, LOGPIXELSY), 72), 0, 0, 0,
                                font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_TT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                                Widen(font.family).c_str()));
        if (!made)
            return std::nullopt;
        const HGDIOBJ old = ::SelectObject(dc_, made.get());
        if (!oldFont_)
            oldFont_ = old;
        font_ = std::move(made);
        TEXTMETRICW metrics{};
        if (!::GetTextMetricsW(dc_, &metrics))
            return 0;
        return metrics.tmHeight + metrics.tmExternalLeading;
    }

    bool BeginJob(std::string_view name) override
    {
        const std::wstring title = Widen(name);
        DOCINFOW info{};
        info.cbSize = sizeof info;
        info.lpszDocName = title.c_str();
        return ::StartDocW(dc_, &info) > 0;
    }
    bool BeginPage() override { return ::StartPage(dc_) > 0; }
    void DrawLine(std::int32_t left, std::int32_t top, std::string_view text) override
    {
        const std::wstring wide = Widen(text);
        ::TextOutW(dc_, left, top, wide.data(), static_cast<int>(wide.size()));
    }
    bool EndPage() override { return ::EndPage(dc_) > 0; }
    bool EndJob() override { return ::EndDoc(dc_) > 0; }
    void AbortJob() override { ::AbortDoc(dc_); }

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

void PrintReport(HDC printer, const std::vector<std::string>& lines)
{
    if (!printer)
        throw core::CoreError(std::string(core::kInvalidPrinter));
    GdiReportDevice device(printer);
    core::PrintReport(device, lines);
}

}  // namespace win32
