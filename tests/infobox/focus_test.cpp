#include <QApplication>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

#include "ui/Unit1.h"
#include "ui/infobox_unit.h"

namespace {

// What the window tells a window manager about the user's last action in it;
// 0 asks the manager not to give it the keyboard when it appears.
QString UserTimeProperty(const QWidget& window)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window.winId()),
                                          QStringLiteral("_NET_WM_USER_TIME")});
    if (!xprop.waitForFinished(5000))
        return QStringLiteral("xprop did not answer");
    return QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
}

}  // namespace

// Runs on a real X server without a window manager: only there does showing
// a window hand the keyboard to it unless told not to.
TEST(InfoBoxOnX, InfoButtonLeavesTheKeyboardWithTheGradeInput)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    TForm1 Form1;
    Form1.ShowCentred();
    TAboutBox AboutBox(&Form1);
    Form1.SetAboutBox(&AboutBox);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form1));
    ASSERT_EQ(QApplication::focusWidget(), Form1.Edit1);

    for (int click = 1; click <= 2; ++click) {
        SCOPED_TRACE(click);
        QTest::mouseClick(Form1.SpeedButton1, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&AboutBox));
        QTest::qWait(300);  // time for a stray activation to arrive
        EXPECT_TRUE(AboutBox.isVisible());
        EXPECT_EQ(QApplication::activeWindow(), &Form1);
        EXPECT_EQ(QApplication::focusWidget(), Form1.Edit1);
    }
    // Under a window manager the hint is what keeps the keyboard away.
    EXPECT_EQ(UserTimeProperty(AboutBox).toStdString(), "_NET_WM_USER_TIME(CARDINAL) = 0");

    // Typing still goes into the grade input.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
    EXPECT_TRUE(Form1.Edit1->text().endsWith(QStringLiteral("12")));
}
