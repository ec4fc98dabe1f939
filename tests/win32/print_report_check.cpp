// Prints N numbered lines ("Zeile 1" ...) through the program's own report
// printing on the system's default printer, so a test can look at a long
// report on real pages; the program itself only ever prints eleven lines.
//
//   print_report_check N
#include <windows.h>
#include <winspool.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "core/core_error.h"
#include "win32/print_dialog.h"
#include "win32/report_printer.h"

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        std::fputs("usage: print_report_check N\n", stderr);
        return 2;
    }
    const int count = static_cast<int>(std::wcstol(argv[1], nullptr, 10));
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i)
        lines.push_back("Zeile " + std::to_string(i));

    wchar_t name[512] = {};
    DWORD size = 512;
    if (!GetDefaultPrinterW(name, &size)) {
        std::fputs("no default printer\n", stderr);
        return 1;
    }
    const win32::PrinterDc printer(CreateDCW(L"WINSPOOL", name, nullptr, nullptr));
    try {
        win32::PrintReport(printer.get(), lines);
    } catch (const core::CoreError& error) {
        std::fprintf(stderr, "%s\n", error.message().c_str());
        return 1;
    }
    return 0;
}
