#include "print_dialog.h"

#include <cderr.h>
#include <commdlg.h>
#include <winspool.h>

#include <cstddef>
#include <string>

#include "core/core_error.h"
#include "core/messages.h"
#include "core/print_dialog_error.h"
#include "core/window_place.h"
#include "system_library.h"
#include "utf16_text.h"

namespace win32 {

// The core tells the user what the dialog's failures mean by these numbers.
static_assert(core::print_dialog_error::kDialogFailure == CDERR_DIALOGFAILURE);
static_assert(core::print_dialog_error::kLoadDriverFailure == PDERR_LOADDRVFAILURE);
static_assert(core::print_dialog_error::kGetDevModeFailure == PDERR_GETDEVMODEFAIL);
static_assert(core::print_dialog_error::kNoDevices == PDERR_NODEVICES);
static_assert(core::print_dialog_error::kNoDefaultPrinter == PDERR_NODEFAULTPRN);
static_assert(core::print_dialog_error::kDevNamesDevModeMismatch == PDERR_DNDMMISMATCH);
static_assert(core::print_dialog_error::kPrinterNotFound == PDERR_PRINTERNOTFOUND);

namespace {

[[noreturn]] void Fail(std::string_view message) { throw core::CoreError(std::string(message)); }

// The system's error for `code`: its number and the system's text for it in
// the user's language.
[[noreturn]] void FailWithSystemError(DWORD code)
{
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
        reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    const std::string systemText = length && text ? Narrow(std::wstring_view(text, length)) : std::string();
    if (text)
        ::LocalFree(text);
    Fail(core::SystemErrorMessage(static_cast<int>(code), systemText));
}

// Loaded when printing is first asked for; see SystemLibrary.
SystemLibrary& Spooler()
{
    static SystemLibrary library(L"winspool.drv");
    return library;
}

SystemLibrary& CommonDialogs()
{
    static SystemLibrary library(L"comdlg32.dll");
    return library;
}

// Puts the dialog centred horizontally and one third down the work area of
// the monitor it was asked for, frame included.
void Place(HWND dialog, HMONITOR monitor)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    RECT frame{};
    if (!::GetMonitorInfoW(monitor, &info) || !::GetWindowRect(dialog, &frame))
        return;
    const RECT& work = info.rcWork;
    const core::Point origin = core::DialogOrigin({work.left, work.top, work.right - work.left, work.bottom - work.top},
                                                  frame.right - frame.left, frame.bottom - frame.top);
    ::SetWindowPos(dialog, nullptr, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

UINT_PTR CALLBACK PrintHookProc(HWND dialog, UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        const auto* request = reinterpret_cast<const PRINTDLGW*>(lParam);
        Place(dialog, reinterpret_cast<HMONITOR>(request->lCustData));
        // The hook's answer is the dialog's: the keyboard goes to its first
        // control as usual.
        return TRUE;
    }
    // Every other message is the dialog's own.
    return 0;
}

}  // namespace

void PrintSettings::Forget()
{
    devMode_.reset();
    devNames_.reset();
}

std::wstring PrintSettings::PrinterName() const
{
    std::wstring name;
    if (!devNames_)
        return name;
    if (const auto* names = static_cast<const DEVNAMES*>(::GlobalLock(devNames_.get()))) {
        name = reinterpret_cast<const wchar_t*>(names) + names->wDeviceOffset;
        ::GlobalUnlock(devNames_.get());
    }
    return name;
}

JobPrinter PrintSettings::Printer() const
{
    JobPrinter printer;
    if (devNames_) {
        if (const auto* names = static_cast<const DEVNAMES*>(::GlobalLock(devNames_.get()))) {
            const auto* text = reinterpret_cast<const wchar_t*>(names);
            printer.driver = text + names->wDriverOffset;
            printer.device = text + names->wDeviceOffset;
            ::GlobalUnlock(devNames_.get());
        }
    }
    if (devMode_) {
        if (const auto* mode = static_cast<const DEVMODEW*>(::GlobalLock(devMode_.get()))) {
            const std::size_t size = std::size_t{mode->dmSize} + mode->dmDriverExtra;
            if (size >= offsetof(DEVMODEW, dmFields) + sizeof mode->dmFields && size <= ::GlobalSize(devMode_.get())) {
                const auto* bytes = reinterpret_cast<const BYTE*>(mode);
                printer.devMode.assign(bytes, bytes + size);
            }
            ::GlobalUnlock(devMode_.get());
        }
    }
    return printer;
}

PrinterDc MakePrinterDc(const JobPrinter& printer)
{
    if (printer.device.empty())
        return PrinterDc();
    const auto* mode = printer.devMode.empty() ? nullptr : reinterpret_cast<const DEVMODEW*>(printer.devMode.data());
    return PrinterDc(::CreateDCW(printer.driver.empty() ? L"WINSPOOL" : printer.driver.c_str(),
                                 printer.device.c_str(), nullptr, mode));
}

void RequireDefaultPrinter(GetDefaultPrinterFunction* lookUp)
{
    if (!lookUp)
        lookUp = Spooler().Find<decltype(::GetDefaultPrinterW)>("GetDefaultPrinterW");
    // Without the spooler's library there is no printer to print on.
    if (!lookUp)
        Fail(core::kNoDefaultPrinter);
    DWORD size = 0;
    // Asked for the size only, it fails either way; the reason tells whether
    // there is a name to give.
    if (lookUp(nullptr, &size))
        return;
    switch (const DWORD error = ::GetLastError()) {
    case ERROR_INSUFFICIENT_BUFFER:
        return;
    case ERROR_FILE_NOT_FOUND:
        Fail(core::kNoDefaultPrinter);
    default:
        FailWithSystemError(error);
    }
}

bool CurrentPrinterUsable(const PrintSettings& settings)
{
    std::wstring name = settings.PrinterName();
    if (name.empty())
        return true;
    const auto openPrinter = Spooler().Find<decltype(::OpenPrinterW)>("OpenPrinterW");
    const auto closePrinter = Spooler().Find<decltype(::ClosePrinter)>("ClosePrinter");
    HANDLE printer = nullptr;
    if (!openPrinter || !closePrinter || !openPrinter(name.data(), &printer, nullptr))
        return false;
    closePrinter(printer);
    return true;
}

bool ExecPrintDialog(PrintSettings& settings, HWND owner)
{
    // The monitor the user works on: that of the active window, else the
    // owner's.
    HWND active = ::GetActiveWindow();
    const HMONITOR monitor = ::MonitorFromWindow(active ? active : owner, MONITOR_DEFAULTTOPRIMARY);

    PRINTDLGW request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    // Copies go to the printer's own settings, which the driver then makes;
    // everything that would print less than the whole report, or not on
    // paper, is hidden or disabled. No device context: the job makes its
    // own, away from the window's thread.
    request.Flags = PD_USEDEVMODECOPIESANDCOLLATE | PD_ALLPAGES | PD_NOPAGENUMS | PD_NOSELECTION |
                    PD_HIDEPRINTTOFILE | PD_ENABLEPRINTHOOK;
    request.nCopies = 1;
    request.lpfnPrintHook = PrintHookProc;
    request.lCustData = reinterpret_cast<LPARAM>(monitor);

    const auto printDialog = CommonDialogs().Find<decltype(::PrintDlgW)>("PrintDlgW");
    const auto extendedError = CommonDialogs().Find<decltype(::CommDlgExtendedError)>("CommDlgExtendedError");
    // No dialog, no printer that could be chosen.
    if (!printDialog || !extendedError)
        Fail(core::kInvalidPrinter);

    bool startedAgain = false;
    for (;;) {
        // The dialog holds the settings blocks while it runs: it may free
        // them and make new ones, which are the current printer's from then
        // on, whatever the answer.
        request.hDevMode = settings.devMode_.release();
        request.hDevNames = settings.devNames_.release();
        const BOOL accepted = printDialog(&request);
        settings.devMode_.reset(request.hDevMode);
        settings.devNames_.reset(request.hDevNames);
        if (accepted)
            return true;
        const DWORD error = extendedError();
        if (error == 0)
            return false;  // cancelled
        // The printer chosen earlier has gone since: once more on the default
        // one.
        if (error == PDERR_PRINTERNOTFOUND && !startedAgain && (settings.devMode_ || settings.devNames_)) {
            startedAgain = true;
            settings.Forget();
            continue;
        }
        Fail(core::PrintDialogFailureMessage(error));
    }
}

}  // namespace win32
