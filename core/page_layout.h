#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace core {

// A rectangle by its edges, in printer pixels relative to the printable area.
struct PageRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const PageRect&, const PageRect&) = default;
};

// The report's rectangle on a page: margins of 1 inch left, 1.5 inches top,
// 0.75 inch right and 1 inch bottom, from the printer's resolution (pixels per
// inch) and its printable size in pixels. Integer division truncates; every
// multiplication and subtraction is checked and throws "Integerüberlauf".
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

}  // namespace core
