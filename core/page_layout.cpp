#include "page_layout.h"

#include <algorithm>

#include "checked_int.h"
#include "core_error.h"
#include "messages.h"

namespace core {

std::int32_t InchesToPixels(InchFraction length, std::int32_t dpi)
{
    return CheckedMul(dpi, length.numerator) / length.denominator;
}

PageRect ComputePageRect(std::int32_t dpiX, std::int32_t dpiY,
                         std::int32_t pageWidth, std::int32_t pageHeight)
{
    const ReportMargins& margins = kReportMargins;
    PageRect rect;
    rect.left = InchesToPixels(margins.left, dpiX);
    rect.top = InchesToPixels(margins.top, dpiY);
    rect.right = CheckedSub(pageWidth, InchesToPixels(margins.right, dpiX));
    rect.bottom = CheckedSub(pageHeight, InchesToPixels(margins.bottom, dpiY));
    return rect;
}

std::vector<PageLines> PaginateLines(std::size_t lineCount, std::int32_t lineHeight,
                                     std::int32_t areaHeight)
{
    std::vector<PageLines> pages;
    if (lineHeight <= 0 || areaHeight < lineHeight)
        return pages;
    const auto perPage = static_cast<std::size_t>(areaHeight / lineHeight);
    for (std::size_t first = 0; first < lineCount; first += perPage)
        pages.push_back({first, std::min(perPage, lineCount - first)});
    return pages;
}

ReportLayout LayOutReport(const PrinterPage& page, std::size_t lineCount, std::int32_t lineHeight)
{
    ReportLayout layout;
    layout.area = ComputePageRect(page.dpiX, page.dpiY, page.width, page.height);
    if (layout.area.right <= layout.area.left || layout.area.bottom <= layout.area.top)
        layout.area = {0, 0, page.width, page.height};
    layout.pages = PaginateLines(std::max<std::size_t>(lineCount, 1), lineHeight,
                                 CheckedSub(layout.area.bottom, layout.area.top));
    if (layout.pages.empty())
        throw CoreError(std::string(kPageTooSmall));
    return layout;
}

}  // namespace core
