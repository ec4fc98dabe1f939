#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

#include "ui/modal_stacking.h"

namespace {

// What the platform was told, which is what the window manager sees.
bool OnTopAtPlatform(const QWidget& window)
{
    return window.windowHandle() && window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
}

// A main window with an info window on top of it, as the program has.
class OnTopBesideModals : public testing::Test {
protected:
    OnTopBesideModals()
    {
        main.show();
        onTop.show();
    }

    std::unique_ptr<QDialog> ModalDialog()
    {
        auto dialog = std::make_unique<QDialog>(&main);
        dialog->setModal(true);
        return dialog;
    }

    QWidget main;
    QWidget onTop{&main, Qt::Tool | Qt::WindowStaysOnTopHint};
};

}  // namespace

TEST_F(OnTopBesideModals, OnTopWindowGivesWayWhileAModalShows)
{
    const auto box = ModalDialog();
    bool onTopMeanwhile = true, wishKept = false;
    QTimer::singleShot(0, box.get(), [&] {
        onTopMeanwhile = OnTopAtPlatform(onTop);
        wishKept = onTop.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        box->accept();
    });
    box->exec();
    EXPECT_FALSE(onTopMeanwhile);
    EXPECT_TRUE(wishKept);  // the widget still says what it normally is
    EXPECT_TRUE(OnTopAtPlatform(onTop));
    EXPECT_TRUE(onTop.isVisible());  // never hidden for it
}

TEST_F(OnTopBesideModals, BackOnTopOnlyWhenTheLastModalCloses)
{
    const auto dialog = ModalDialog();
    dialog->show();
    const auto properties = std::make_unique<QDialog>(dialog.get());
    properties->setModal(true);
    properties->show();
    EXPECT_FALSE(OnTopAtPlatform(onTop));
    properties->hide();
    EXPECT_FALSE(OnTopAtPlatform(onTop)) << "the first dialog still shows";
    dialog->hide();
    EXPECT_TRUE(OnTopAtPlatform(onTop));
}

TEST_F(OnTopBesideModals, AModalDeletedWhileShowingGivesTheWindowBack)
{
    auto dialog = ModalDialog();
    dialog->show();
    ASSERT_FALSE(OnTopAtPlatform(onTop));
    dialog.reset();
    EXPECT_TRUE(OnTopAtPlatform(onTop));
}

TEST_F(OnTopBesideModals, OtherWindowsAreLeftAlone)
{
    // Hidden while the modal shows: nothing to give way, and it stays on top
    // when shown later.
    QWidget hiddenOnTop(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
    hiddenOnTop.winId();
    // A window that is not modal changes nothing.
    QWidget plain;
    plain.show();
    EXPECT_TRUE(OnTopAtPlatform(onTop));

    const auto dialog = ModalDialog();
    dialog->show();
    EXPECT_TRUE(OnTopAtPlatform(hiddenOnTop));
    EXPECT_FALSE(OnTopAtPlatform(plain));
    dialog->hide();
    EXPECT_TRUE(OnTopAtPlatform(hiddenOnTop));
    EXPECT_FALSE(OnTopAtPlatform(plain));
}

int main(int argc, char* argv[])
{
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    ui::ModalStacking::Install(app);
    return RUN_ALL_TESTS();
}
