#include "window_hints.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace ui {

namespace {

constexpr char kCloseBoxOnly[] = "quotientlingCloseBoxOnly";

// The Motif window manager hints as window managers read them.
constexpr std::uint32_t kHintFunctions = 1, kHintDecorations = 2;
constexpr std::uint32_t kFunctionMove = 4, kFunctionClose = 32;
constexpr std::uint32_t kDecorBorder = 2, kDecorTitle = 8;

void WriteCloseBoxOnlyHints(QWidget& window)
{
    // The offscreen platform answers as X11 too, but its windows are none.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection || !window.windowHandle())
        return;
    static const char name[] = "_MOTIF_WM_HINTS";
    // xcb hands its replies over to be freed by the caller.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr),
        &std::free);
    if (!reply)
        return;
    const xcb_atom_t atom = reply->atom;
    const std::array<std::uint32_t, 5> hints = {kHintFunctions | kHintDecorations, kFunctionMove | kFunctionClose,
                                                kDecorBorder | kDecorTitle, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), atom, atom,
                        32, hints.size(), hints.data());
    xcb_flush(connection);
}

// Writes the hints before each mapping: Qt writes its own when it creates
// the native window.
class CloseBoxOnlyOnShow : public QObject {
public:
    explicit CloseBoxOnlyOnShow(QWidget& window) : QObject(&window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            WriteCloseBoxOnlyHints(static_cast<QWidget&>(*watched));
        return false;
    }
};

}  // namespace

void SetStaysOnTopAtWindowManager(QWidget& window, bool onTop)
{
    QWindow* handle = window.windowHandle();
    if (!handle)
        return;
    handle->setFlags(window.windowFlags().setFlag(Qt::WindowStaysOnTopHint, onTop));
    if (window.property(kCloseBoxOnly).toBool())
        WriteCloseBoxOnlyHints(window);
}

void AskForCloseBoxOnly(QWidget& window)
{
    if (!window.property(kCloseBoxOnly).toBool()) {
        window.setProperty(kCloseBoxOnly, true);
        window.installEventFilter(new CloseBoxOnlyOnShow(window));
    }
    WriteCloseBoxOnlyHints(window);
}

}  // namespace ui
