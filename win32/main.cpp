#include <windows.h>

#include "Unit1.h"
#include "handles.h"
#include "infobox_unit.h"

// Installers and uninstallers open this to learn that the program runs (its
// file is then in use), whichever session of the machine it runs in.
constexpr wchar_t kRunningMutex[] = L"Global\\QuotientlingRunning";

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    const win32::Owned<HANDLE, CloseHandle> running(CreateMutexW(nullptr, FALSE, kRunningMutex));
    TForm1 Form1(instance);
    Form1.ShowCentred();
    TAboutBox AboutBox(instance, Form1.Handle());
    Form1.SetAboutBox(&AboutBox);

    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (Form1.PreTranslateMessage(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
