#pragma once

#include <windows.h>

#include <string>

#include "handles.h"

namespace win32 {

inline void DeletePrinterDc(HDC dc) { DeleteDC(dc); }
using PrinterDc = Owned<HDC, DeletePrinterDc>;

// The printer chosen in the print dialog with the settings made there
// (copies among them). It stays the current printer for the rest of the run;
// until the first choice it is the system's default printer.
class PrintSettings {
public:
    PrintSettings() = default;
    ~PrintSettings();
    PrintSettings(const PrintSettings&) = delete;
    PrintSettings& operator=(const PrintSettings&) = delete;

    // The chosen printer's name, empty while none was chosen.
    std::wstring PrinterName() const;
    void Forget();

private:
    friend bool ExecPrintDialog(HWND, PrintSettings&, PrinterDc&);
    HGLOBAL devMode_ = nullptr;   // DEVMODEW
    HGLOBAL devNames_ = nullptr;  // DEVNAMES
};

// Whether the system has a default printer to start the dialog with.
bool HasDefaultPrinter();

// Whether the printer chosen earlier still exists; true while none was chosen.
bool CurrentPrinterUsable(const PrintSettings& settings);

// Shows the common print dialog, modal to `owner`: the printer, its
// properties and the number of copies; no printing to a file, no page range,
// no selection; centred horizontally and one third down the monitor of the
// active window. Returns false when the user cancelled. Throws
// core::CoreError when there is no default printer or the chosen one gives
// no device context. On success `dc` is the chosen printer's.
bool ExecPrintDialog(HWND owner, PrintSettings& settings, PrinterDc& dc);

}  // namespace win32
