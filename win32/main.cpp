#include <windows.h>

#include "Unit1.h"
#include "infobox_unit.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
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
