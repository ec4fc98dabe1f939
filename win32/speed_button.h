#pragma once

#include <windows.h>

namespace win32 {

class Accessibility;
class Glyph;

// The tool buttons (info, details, print, copy): a glyph on a button face
// that never takes the keyboard focus, so the grade input keeps it. A click
// is announced to the parent as WM_COMMAND with BN_CLICKED, like a button's.
// A raised button has a three-dimensional face; a flat one has no border,
// shows a raised edge while the mouse is over it and a sunken one while it
// is pressed.
inline constexpr wchar_t kSpeedButtonClass[] = L"TSpeedButton";

void RegisterSpeedButtonClass(HINSTANCE instance);

// `glyph` must outlive the button; it is drawn scaled to `dpi`.
HWND CreateSpeedButton(HWND parent, int id, const RECT& place, const Glyph* glyph, int dpi);

void SetSpeedButtonFlat(HWND button, bool flat);

// A screen reader reads the button as a push button called `name` (kept by
// pointer) that its default action presses, with the window's key for it as
// its keyboard shortcut ("Strg+D", kept by pointer). A button that switches
// something reads as pressed and expanded while flat, collapsed otherwise.
void SetSpeedButtonAccessibleName(HWND button, Accessibility* accessibility, const wchar_t* name,
                                  const wchar_t* shortcut = nullptr, bool switches = false);

}  // namespace win32
