#pragma once

#include <windows.h>

#include "handles.h"

namespace win32 {

// A DLL of the system folder that is loaded the first time one of its
// functions is asked for, not at start-up, and freed when this goes. Printing
// (winspool.drv, comdlg32.dll) and the shell (shell32.dll) are needed only
// when the print button is pressed or a link opened; under wine importing
// them loads CUPS, GnuTLS and p11-kit into every start.
class SystemLibrary {
public:
    // `fileName`: the DLL's name in the system folder, kept by pointer.
    explicit SystemLibrary(const wchar_t* fileName) : fileName_(fileName) {}
    SystemLibrary(const SystemLibrary&) = delete;
    SystemLibrary& operator=(const SystemLibrary&) = delete;

    // The function `name`, typed as its declaration says:
    //     Find<decltype(::PrintDlgW)>("PrintDlgW")
    // Null when the DLL cannot be loaded or does not have it; a DLL that
    // failed to load is tried again on the next call.
    template <typename Function>
    Function* Find(const char* name)
    {
        // Through the generic function pointer type, which converts to and
        // from any other without a warning about differing signatures.
        using Generic = void (*)();
        return reinterpret_cast<Function*>(reinterpret_cast<Generic>(Address(name)));
    }

private:
    FARPROC Address(const char* name);

    const wchar_t* fileName_;
    Module module_;
};

}  // namespace win32
