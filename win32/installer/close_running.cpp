// The MSI packages' custom action, run before anything is costed, copied or
// removed: every running Quotientling is asked to close, as its close box
// would, and the action waits up to five seconds for the program's mutex to
// go. A program still running fails the package, so that msiexec ends with a
// non-zero code having changed nothing rather than leaving the old file in
// place behind a reported success. With a user interface the user is told in
// German, as by the NSIS installer, and may retry.
#include <windows.h>

#include <msi.h>
#include <msiquery.h>

#include "win32/running_program.h"

namespace {

constexpr ULONGLONG kWaitMilliseconds = 5000;
constexpr ULONGLONG kRequestIntervalMilliseconds = 1000;
constexpr DWORD kPollMilliseconds = 100;
// A window that does not answer must not stretch the wait much.
constexpr UINT kCloseTimeoutMilliseconds = 1000;

// A program run by another user holds a mutex this user may not open: it
// runs all the same.
bool ProgramRuns()
{
    const HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, win32::kRunningMutex);
    if (mutex == nullptr)
        return GetLastError() != ERROR_FILE_NOT_FOUND;
    CloseHandle(mutex);
    return true;
}

bool IsMainWindow(HWND window)
{
    wchar_t name[64];
    const int length = GetClassNameW(window, name, static_cast<int>(sizeof name / sizeof name[0]));
    return length > 0 && lstrcmpiW(name, win32::kMainWindowClass) == 0;
}

BOOL CALLBACK AskToClose(HWND window, LPARAM)
{
    if (IsMainWindow(window))
        SendMessageTimeoutW(window, WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, kCloseTimeoutMilliseconds, nullptr);
    return TRUE;
}

// Asked again once a second, for a program started meanwhile or one that
// was busy.
bool CloseAndWait()
{
    const ULONGLONG deadline = GetTickCount64() + kWaitMilliseconds;
    ULONGLONG nextRequest = 0;
    for (;;) {
        if (GetTickCount64() >= nextRequest) {
            EnumWindows(AskToClose, 0);
            nextRequest = GetTickCount64() + kRequestIntervalMilliseconds;
        }
        if (!ProgramRuns())
            return true;
        if (GetTickCount64() >= deadline)
            return false;
        Sleep(kPollMilliseconds);
    }
}

bool Removing(MSIHANDLE install)
{
    wchar_t value[8] = {};
    DWORD size = sizeof value / sizeof value[0];
    return MsiGetPropertyW(install, L"REMOVE", value, &size) == ERROR_SUCCESS && lstrcmpiW(value, L"ALL") == 0;
}

class Record {
public:
    explicit Record(UINT fields) : handle_(MsiCreateRecord(fields)) {}
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;
    ~Record()
    {
        if (handle_ != 0)
            MsiCloseHandle(handle_);
    }
    MSIHANDLE get() const { return handle_; }

private:
    MSIHANDLE handle_;
};

// The user's answer: IDRETRY or IDCANCEL; 0 without a user interface (the
// message then goes to the log alone).
int AskUser(MSIHANDLE install)
{
    const wchar_t* text =
        Removing(install)
            ? L"Quotientling l\u00e4uft noch und kann deshalb nicht entfernt werden.\r\n\r\n"
              L"Bitte beenden Sie Quotientling und klicken Sie dann auf \u201eWiederholen\u201c."
            : L"Quotientling l\u00e4uft noch und kann deshalb nicht installiert werden.\r\n\r\n"
              L"Bitte beenden Sie Quotientling und klicken Sie dann auf \u201eWiederholen\u201c.";
    const Record record(0);
    if (record.get() == 0 || MsiRecordSetStringW(record.get(), 0, text) != ERROR_SUCCESS)
        return 0;
    const auto type = static_cast<INSTALLMESSAGE>(INSTALLMESSAGE_ERROR | MB_RETRYCANCEL | MB_ICONEXCLAMATION);
    return MsiProcessMessage(install, type, record.get());
}

} // namespace

extern "C" __declspec(dllexport) UINT __stdcall CloseRunningProgram(MSIHANDLE install)
{
    for (;;) {
        if (CloseAndWait())
            return ERROR_SUCCESS;
        const int answer = AskUser(install);
        if (answer == IDRETRY)
            continue;
        return answer == IDCANCEL ? ERROR_INSTALL_USEREXIT : ERROR_INSTALL_FAILURE;
    }
}
