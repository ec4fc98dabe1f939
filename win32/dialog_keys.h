#pragma once

#include <windows.h>

#include <span>

namespace win32 {

// The keys a dialog manager would give both windows, which have none: Tab
// moves through the window's own order of controls, Enter presses only the
// push button that has the focus.

// Tab (forward) or Shift+Tab: the control after (before) the one that holds
// the focus in `stops`, wrapping round, or the first when none holds it. The
// control gets the keyboard and is returned.
HWND MoveThroughTabOrder(std::span<const HWND> stops, bool forward);

// Enter: presses the one of `buttons` that has the focus, as a click does.
// False when none has it.
bool PressFocusedButton(std::span<const HWND> buttons);

}  // namespace win32
