#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace win32 {

// The report on the printer behind `printer`, through core::PrintReport:
// the core lays out its pages and names its font, this draws them with GDI.
// Throws core::CoreError with the user's message. Blocks while the spooler
// works (PrintJob runs it away from the windows).
void PrintReport(HDC printer, const std::vector<std::string>& lines);

}  // namespace win32
