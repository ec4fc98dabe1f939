#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "handles.h"

namespace win32 {

inline void DeletePrinterDc(HDC dc) { DeleteDC(dc); }
using PrinterDc = Owned<HDC, DeletePrinterDc>;

// A printer and its settings as a print job needs them, copied out of the
// dialog's settings blocks so that a job on another thread shares nothing
// with the window's.
struct JobPrinter {
    std::wstring driver, device;
    std::vector<BYTE> devMode;  // DEVMODEW with the driver's own data; empty: the printer's defaults
};

// The printer chosen in the print dialog with the settings made there
// (copies among them). It stays the current printer for the rest of the run;
// until the first choice it is the system's default printer.
class PrintSettings {
public:
    PrintSettings() = default;
    PrintSettings(const PrintSettings&) = delete;
    PrintSettings& operator=(const PrintSettings&) = delete;

    // The chosen printer's name, empty while none was chosen.
    std::wstring PrinterName() const;
    JobPrinter Printer() const;
    void Forget();

private:
    friend bool ExecPrintDialog(PrintSettings&, HWND);
    GlobalMemory devMode_;   // DEVMODEW
    GlobalMemory devNames_;  // DEVNAMES
};

// The spooler's look-up of the default printer, as GetDefaultPrinterW.
using GetDefaultPrinterFunction = BOOL WINAPI(LPWSTR name, LPDWORD size);

// Makes sure the system has a default printer to start the dialog with.
// Throws core::CoreError: "no default printer" when there is none, and the
// system's error with its code and text when the spooler cannot tell (a
// stopped spooler, say). `lookUp` stands in for the spooler's in tests.
void RequireDefaultPrinter(GetDefaultPrinterFunction* lookUp = nullptr);

// Whether the printer chosen earlier still exists; true while none was chosen.
bool CurrentPrinterUsable(const PrintSettings& settings);

// Shows the common print dialog for `settings`, modal to `owner`: the
// printer, its properties and the number of copies; no printing to a file,
// no page range, no selection; centred horizontally and one third down the
// monitor of the active window. Returns false when the user cancelled. A
// printer chosen earlier that the dialog cannot find any more is forgotten
// and the dialog shown again on the default printer. Throws core::CoreError
// with the user's message when the dialog fails otherwise. The printer's
// device context is left to the job (MakePrinterDc): making it may wait for
// the spooler.
bool ExecPrintDialog(PrintSettings& settings, HWND owner);

// The device context of the chosen printer with its settings; empty when the
// printer cannot give one. Any thread.
PrinterDc MakePrinterDc(const JobPrinter& printer);

}  // namespace win32
