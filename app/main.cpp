#include <QApplication>

#include "ui/Unit1.h"
#include "ui/application_setup.h"
#include "ui/infobox_unit.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    ui::SetUpApplication(app, argc > 0 ? argv[0] : nullptr);

    TForm1 Form1;
    Form1.ShowCentred();
    TAboutBox AboutBox(&Form1);
    Form1.SetAboutBox(&AboutBox);

    return app.exec();
}
