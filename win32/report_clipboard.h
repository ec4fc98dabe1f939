#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace win32 {

// The report as plain text, lines separated by CR LF (no break after the last).
std::wstring ReportText(const std::vector<std::string>& lines);

// The report as an RTF document in the printed report's font (Arial 11 pt),
// one paragraph per line, blanks kept and every character outside ASCII
// written as a Unicode escape.
std::string ReportRtf(const std::vector<std::wstring>& lines);

// Puts the report on the clipboard as Unicode text and as "Rich Text Format",
// on behalf of `owner`. Throws core::CoreError when the clipboard cannot be
// opened (another program holds it) or takes nothing; what was on it before
// then stays.
void CopyReport(HWND owner, const std::vector<std::string>& lines);

}  // namespace win32
