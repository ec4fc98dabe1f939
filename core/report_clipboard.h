#pragma once

#include <string>
#include <vector>

namespace core {

// How the plain text of a copy ends its lines: Windows' clipboard holds
// CR LF, the X clipboard and the browser's take LF.
enum class LineEnds { CrLf, Lf };

// The report as the clipboard receives it, every form in kReportFont.
struct ClipboardReport {
    // The lines with `LineEnds` between them, none after the last.
    std::string text;
    // A UTF-8 HTML document: one line per report line, runs of blanks kept
    // and every character HTML gives a meaning escaped.
    std::string html;
    // An RTF document: one paragraph per line, blanks kept, every character
    // outside ASCII written as a Unicode escape.
    std::string rtf;
    friend bool operator==(const ClipboardReport&, const ClipboardReport&) = default;
};

// The report lines (UTF-8; a byte that is not, as U+FFFD) in every form.
ClipboardReport ReportForClipboard(const std::vector<std::string>& lines, LineEnds ends);

}  // namespace core
