#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QProcess>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <xcb/xcb.h>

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

xcb_connection_t* XConnection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The X server's own answer to who holds the keyboard. The question goes
// behind every request the program has made, so the server has carried out
// any activation the program asked for.
xcb_window_t XFocusWindow()
{
    xcb_connection_t* connection = XConnection();
    const std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> reply(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr), &std::free);
    return reply ? reply->focus : XCB_NONE;
}

// Waits until the program has handled every event the X server had for it
// so far: a property written to `window` comes back as an event behind all
// of them (focus changes included).
class XEventsHandled : public QAbstractNativeEventFilter {
public:
    explicit XEventsHandled(const QWidget& window) : window_(static_cast<xcb_window_t>(window.winId()))
    {
        static const char name[] = "QUOTIENTLING_TEST_MARK";
        xcb_connection_t* connection = XConnection();
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr),
            &std::free);
        atom_ = reply ? reply->atom : XCB_NONE;
        qApp->installNativeEventFilter(this);
    }
    ~XEventsHandled() override { qApp->removeNativeEventFilter(this); }

    bool wait()
    {
        arrived_ = false;
        const std::uint32_t mark = ++marks_;
        xcb_connection_t* connection = XConnection();
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window_, atom_, XCB_ATOM_CARDINAL, 32, 1, &mark);
        xcb_flush(connection);
        const bool arrived = QTest::qWaitFor([this] { return arrived_; }, 5000);
        // What Qt made of the events before it is delivered as well.
        QCoreApplication::processEvents();
        return atom_ != XCB_NONE && arrived;
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            const auto* notify = static_cast<const xcb_property_notify_event_t*>(message);
            arrived_ = arrived_ || (notify->window == window_ && notify->atom == atom_);
        }
        return false;
    }

private:
    xcb_window_t window_;
    xcb_atom_t atom_ = XCB_NONE;
    std::uint32_t marks_ = 0;
    bool arrived_ = false;
};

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
    XEventsHandled handled(Form1);

    for (int click = 1; click <= 2; ++click) {
        SCOPED_TRACE(click);
        QTest::mouseClick(Form1.SpeedButton1, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&AboutBox));
        // Shown and mapped; whatever activation came with it has been
        // carried out by the server and heard by the program.
        ASSERT_TRUE(handled.wait());
        EXPECT_EQ(XFocusWindow(), static_cast<xcb_window_t>(Form1.winId()));
        ASSERT_TRUE(handled.wait());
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
