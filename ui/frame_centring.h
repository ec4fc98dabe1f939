#pragma once

class QRect;
class QWidget;

namespace ui {

// Shows a top-level window with its frame centred in `area`. A window
// manager adds the frame only after the window is mapped, so the window is
// placed by its client size first and once more when it is first exposed,
// by then with the frame the manager reported.
void ShowCentredInFrame(QWidget& window, const QRect& area);

}  // namespace ui
