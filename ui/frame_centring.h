#pragma once

#include <functional>

class QRect;
class QSize;
class QWidget;

namespace ui {

// Shows a top-level window with its frame centred in `area`. A window
// manager adds the frame only after the window is mapped, so the window is
// placed by its client size first and once more when it is first exposed,
// by then with the frame the manager reported.
void ShowCentredInFrame(QWidget& window, const QRect& area);

// Calls `framed` with the window's outer size, frame included, once it is
// next exposed, if the window manager gave it a frame by then. Set before
// the window is shown.
void WhenFramed(QWidget& window, std::function<void(const QSize& outer)> framed);

}  // namespace ui
