#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace win32 {

// Puts the report on the clipboard as Unicode text with CR LF and as "Rich
// Text Format", both as core::ReportForClipboard writes them, on behalf of
// `owner`. Throws core::CoreError when the clipboard cannot be opened
// (another program holds it) or takes nothing; what was on it before then
// stays.
void CopyReport(HWND owner, const std::vector<std::string>& lines);

}  // namespace win32
