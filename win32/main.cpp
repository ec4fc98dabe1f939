#include <windows.h>

#include "Unit1.h"
#include "handles.h"
#include "infobox_unit.h"
#include "running_program.h"

namespace {

constexpr bool SameName(const wchar_t* a, const wchar_t* b)
{
    while (*a != L'\0' && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

// The MSI packages' helper finds the window by the shared name.
static_assert(SameName(TForm1::kClassName, win32::kMainWindowClass));

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    const win32::Owned<HANDLE, CloseHandle> running(CreateMutexW(nullptr, FALSE, win32::kRunningMutex));
    TForm1 Form1(instance);
    Form1.ShowCentred();
    TAboutBox AboutBox(instance, Form1);
    Form1.SetAboutBox(&AboutBox);

    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (Form1.PreTranslateMessage(message) || AboutBox.PreTranslateMessage(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
