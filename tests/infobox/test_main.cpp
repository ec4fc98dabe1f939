#include <QApplication>
#include <gtest/gtest.h>

#include "ui/application_setup.h"

// One application object for all cases, set up as the program sets up its
// own. Without a platform named in the environment the cases run offscreen on
// two screens side by side.
int main(int argc, char* argv[])
{
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QUOTIENTLING_TEST_SCREENS);
    QApplication app(argc, argv);
    ui::SetUpApplication(app, argv[0]);
    return RUN_ALL_TESTS();
}
