#include "report_printer.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPdfWriter>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/report_device.h"
#include "utf16_text.h"

namespace ui {

namespace {

// A PDF writer as the core's page loop drives it. Its painter's origin is
// the top-left corner of the printable area, where the core counts from.
class PdfReportDevice final : public core::ReportDevice {
public:
    explicit PdfReportDevice(QPdfWriter& writer) : writer_(writer) {}

    core::PrinterPage Page() override
    {
        return {writer_.logicalDpiX(), writer_.logicalDpiY(), writer_.width(), writer_.height()};
    }

    std::optional<std::int32_t> UseFont(const core::ReportFont& font) override
    {
        QStringList families{FromUtf8(font.family)};
        for (const std::string_view fallback : font.fallbacks)
            families << FromUtf8(fallback);
        font_.setFamilies(families);
        font_.setPointSize(font.points);
        font_.setWeight(font.bold ? QFont::Bold : QFont::Normal);
        font_.setStyleStrategy(QFont::PreferMatch);
        metrics_.emplace(font_, &writer_);
        return metrics_->lineSpacing();
    }

    bool BeginJob(std::string_view name) override
    {
        writer_.setTitle(FromUtf8(name));
        if (!painter_.begin(&writer_))
            return false;
        painter_.setFont(font_);
        painter_.setPen(Qt::black);
        return true;
    }
    // The painter begins on the first page.
    bool BeginPage() override { return std::exchange(firstPage_, false) || writer_.newPage(); }
    void DrawLine(std::int32_t left, std::int32_t top, std::string_view text) override
    {
        painter_.drawText(QPoint(left, top + metrics_->ascent()), FromUtf8(text));
    }
    bool EndPage() override { return true; }
    bool EndJob() override { return painter_.end(); }
    void AbortJob() override
    {
        if (painter_.isActive())
            painter_.end();
    }

private:
    QPdfWriter& writer_;
    QFont font_;
    std::optional<QFontMetrics> metrics_;
    QPainter painter_;
    bool firstPage_ = true;
};

}  // namespace

void RenderReport(QPdfWriter& writer, const QStringList& lines)
{
    std::vector<std::string> utf8;
    utf8.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& line : lines)
        utf8.push_back(ToUtf8(line));
    PdfReportDevice device(writer);
    core::PrintReport(device, utf8);
}

}  // namespace ui
