#include "report_clipboard.h"

#include <cstring>

#include "core/core_error.h"
#include "core/messages.h"
#include "core/report_clipboard.h"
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

void CopyReport(HWND owner, const std::vector<std::string>& lines)
{
    const core::ClipboardReport report = core::ReportForClipboard(lines, core::LineEnds::CrLf);
    const std::wstring text = Widen(report.text);
    const std::string& rtf = report.rtf;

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
