#pragma once

class QWidget;

namespace ui {

// Tells the window manager whether the window stays on top of others, without
// hiding it (as QWidget::setWindowFlags would) and without changing the
// widget's own flags, which keep saying what the window normally is.
void SetStaysOnTopAtWindowManager(QWidget& window, bool onTop);

// Asks the window manager for a title bar with the close box only, no window
// menu and no resizing. Qt's own request always allows resizing, so on X11
// the Motif hints are written anew each time the window is shown and after
// every change of its flags made here.
void AskForCloseBoxOnly(QWidget& window);

}  // namespace ui
