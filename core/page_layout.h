#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace core {

// The printed report goes out as one job under this name.
inline constexpr std::string_view kPrintJobName = "Quotientling-Details";

// A length as a fraction of an inch, so that it turns into printer pixels by
// integer arithmetic alone.
struct InchFraction {
    std::int32_t numerator = 0, denominator = 1;
};

// The report's margins, measured from the printable area (from the paper's
// edges where a printer leaves none unprinted): 1 inch left, 1.5 inches top,
// 0.75 inch right and 1 inch bottom.
struct ReportMargins {
    InchFraction left, top, right, bottom;
};

inline constexpr ReportMargins kReportMargins{{1, 1}, {3, 2}, {3, 4}, {1, 1}};

// `length` at `dpi` pixels per inch: dpi × numerator, checked, divided by the
// denominator truncating toward zero.
std::int32_t InchesToPixels(InchFraction length, std::int32_t dpi);

// A rectangle by its edges, in printer pixels relative to the printable area.
struct PageRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const PageRect&, const PageRect&) = default;
};

// The report's rectangle on a page: inside kReportMargins, from the printer's
// resolution (pixels per inch) and its printable size in pixels. Integer
// division truncates; every multiplication and subtraction is checked and
// throws "Integerüberlauf".
PageRect ComputePageRect(std::int32_t dpiX, std::int32_t dpiY,
                         std::int32_t pageWidth, std::int32_t pageHeight);

// Lines [first, first + count) of one printed page.
struct PageLines {
    std::size_t first = 0, count = 0;
    friend bool operator==(const PageLines&, const PageLines&) = default;
};

// Splits `lineCount` lines of `lineHeight` pixels over pages whose text area
// is `areaHeight` pixels high. Empty when not even one line fits a page, so a
// caller can never loop on a page that prints nothing.
std::vector<PageLines> PaginateLines(std::size_t lineCount, std::int32_t lineHeight,
                                     std::int32_t areaHeight);

// What a printer tells about its page, in printer pixels.
struct PrinterPage {
    std::int32_t dpiX = 0, dpiY = 0;      // resolution, pixels per inch
    std::int32_t width = 0, height = 0;   // the printable area
};

// Where the report goes on a page and which lines each page holds.
struct ReportLayout {
    PageRect area;
    std::vector<PageLines> pages;
    friend bool operator==(const ReportLayout&, const ReportLayout&) = default;
};

// Lays out `lineCount` report lines of `lineHeight` pixels: inside the
// margins of ComputePageRect, or on the whole printable area when the
// margins leave nothing over, as a rich-edit control does with an empty
// rectangle. An empty report still prints its one (empty) line, so the user
// gets the page asked for. Throws "Integerüberlauf" as ComputePageRect does,
// and kPageTooSmall when not even one line fits a page, before anything
// could have been sent to the printer.
ReportLayout LayOutReport(const PrinterPage& page, std::size_t lineCount, std::int32_t lineHeight);

}  // namespace core
