#include "report_clipboard.h"

#include <cstring>

#include "core/core_error.h"
#include "core/details_report.h"
#include "core/messages.h"
#include "core/page_layout.h"
#include "handles.h"
#include "utf16_text.h"

namespace win32 {

namespace {

// Movable memory holding a copy of `size` bytes, as the clipboard takes it.
GlobalMemory GlobalCopy(const void* data, std::size_t size)
{
    GlobalMemory memory(::GlobalAlloc(GMEM_MOVEABLE, size));
    void* target = memory ? ::GlobalLock(memory.get()) : nullptr;
    if (!target)
        return GlobalMemory();
    std::memcpy(target, data, size);
    ::GlobalUnlock(memory.get());
    return memory;
}

// Hands one format to the open clipboard, which owns the memory afterwards.
bool Offer(UINT format, const void* data, std::size_t size)
{
    GlobalMemory memory = GlobalCopy(data, size);
    if (!memory || !::SetClipboardData(format, memory.get()))
        return false;
    memory.release();
    return true;
}

// Closes the clipboard however the copy ends.
class OpenClipboardScope {
public:
    explicit OpenClipboardScope(HWND owner) : open_(::OpenClipboard(owner) != FALSE) {}
    ~OpenClipboardScope()
    {
        if (open_)
            ::CloseClipboard();
    }
    OpenClipboardScope(const OpenClipboardScope&) = delete;
    OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;
    bool Open() const { return open_; }

private:
    bool open_;
};

}  // namespace

std::wstring ReportText(const std::vector<std::string>& lines) { return Widen(core::JoinLines(lines, "\r\n")); }

std::string ReportRtf(const std::vector<std::wstring>& lines)
{
    // The printed report's font; RTF gives sizes in half points.
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 ";
    rtf += core::kReportFontFamily;
    rtf += ";}}\\pard\\plain\\f0\\fs" + std::to_string(2 * core::kReportFontPoints) + ' ';
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A line break between control words and text is not part of either,
        // so a line that starts with blanks keeps them.
        if (i > 0)
            rtf += "\\par\r\n";
        for (const wchar_t c : lines[i]) {
            if (c == L'\\' || c == L'{' || c == L'}') {
                rtf += '\\';
                rtf += static_cast<char>(c);
            } else if (c == L'\t') {
                rtf += "\\tab ";
            } else if (c >= 0x20 && c < 0x80) {
                rtf += static_cast<char>(c);
            } else {
                // \uN takes a signed 16-bit number, followed by the one
                // character a reader without Unicode shows instead.
                rtf += "\\u" + std::to_string(static_cast<short>(c)) + '?';
            }
        }
    }
    rtf += '}';
    return rtf;
}

void CopyReport(HWND owner, const std::vector<std::string>& lines)
{
    std::vector<std::wstring> wide;
    wide.reserve(lines.size());
    for (const std::string& line : lines)
        wide.push_back(Widen(line));
    const std::wstring text = ReportText(lines);
    const std::string rtf = ReportRtf(wide);

    const OpenClipboardScope clipboard(owner);
    if (!clipboard.Open() || !::EmptyClipboard())
        throw core::CoreError(std::string(core::kReportNotCopied));
    const UINT rtfFormat = ::RegisterClipboardFormatW(L"Rich Text Format");
    const bool plain = Offer(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    // Word processors paste the rich text; everything else the plain one,
    // so only the plain one failing means nothing was copied.
    if (rtfFormat)
        Offer(rtfFormat, rtf.c_str(), rtf.size() + 1);
    if (!plain)
        throw core::CoreError(std::string(core::kReportNotCopied));
}

}  // namespace win32
