#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "controls.h"
#include "key_press.h"
#include "window_place.h"

namespace core {

// The controls of the info window that take the keyboard. The links are
// pressed by the pointer or a reader, never reached by Tab.
enum class InfoControl { None, Memo1, OKButton };

// The layout's name of an info window control ("Memo1"; "" for None), and
// the control a layout name stands for (None for any other name).
std::string_view InfoControlName(InfoControl control);
InfoControl InfoControlNamed(std::string_view name);

// The <tabstops> of resources/infobox_unit.ui, held against the layout by
// tests/core/layout/layout_maps_test.cpp.
inline constexpr std::array<InfoControl, 2> kInfoWindowTabOrder = {InfoControl::Memo1, InfoControl::OKButton};

// One thing the info window does in answer to an event.
enum class InfoEffect {
    MoveWindow,      // its top-left corner, frame included, goes to InfoAnswer::origin
    ShowWindow,      // it becomes visible on top, leaving the keyboard where it is
    HideWindow,      // it is hidden, never destroyed
    FocusControl,    // InfoStep::control takes the keyboard
    PressOKButton,   // OKButton is pressed as a click presses it (Closed follows)
    // The main window takes the keyboard back, in InfoAnswer::mainControl,
    // with its caret and selection as they were.
    ReturnKeyboard,
};

struct InfoStep {
    InfoEffect effect = InfoEffect::ShowWindow;
    InfoControl control = InfoControl::None;  // FocusControl only
    friend bool operator==(const InfoStep&, const InfoStep&) = default;
};

struct InfoAnswer {
    std::vector<InfoStep> steps;
    Point origin;                        // MoveWindow
    Control mainControl = Control::None;  // ReturnKeyboard
    // KeyPressed only: false hands the key on to the focused control.
    bool keyUsed = true;
};

// The info window without its widgets: where it is, whether it shows, and
// where the keyboard goes from it. Hidden at start.
class InfoWindow {
public:
    // SpeedButton1 asked for it (the main window's ShowInfoWindow step).
    // Hidden, it shows: the first time centred (CentredOrigin) in `screen`,
    // the monitor the user works on, with its outer size; afterwards where
    // it was left. Visible, it is neither moved nor brought forward.
    InfoAnswer Shown(const Area& screen, int width, int height);

    // The window's outer size, frame included, became known only after it
    // was shown (a window manager frames a window once it is mapped): shown
    // centred the first time, it is centred again by that size.
    InfoAnswer Framed(const Area& screen, int width, int height);

    // The user brought it forward and it took the keyboard from the main
    // window's `mainFocused`.
    InfoAnswer Activated(Control mainFocused);
    // The keyboard went elsewhere while it stayed visible.
    InfoAnswer Deactivated();

    // OK or its close box, with the window's top-left corner `where` as it
    // is now: it hides, and the keyboard it had goes back to the control of
    // the main window that had it before.
    InfoAnswer Closed(Point where);

    // A key pressed in the info window, before `focused` sees it. Tab and
    // Shift+Tab without Ctrl, Alt or Meta move between the note and the
    // button, round from either end; Enter or Space on OKButton presses it;
    // Escape does nothing anywhere (it never closes the window); every other
    // key, Enter in the note too, is the focused control's own.
    InfoAnswer KeyPressed(const KeyPress& key, InfoControl focused) const;

    bool Visible() const { return visible_; }

private:
    bool visible_ = false;
    bool placed_ = false;
    // Shown centred by a size that may lack the frame, and not closed since.
    bool centredUnframed_ = false;
    Point origin_;
    // The main window's control the keyboard came from, while this window has it.
    Control keyboardFrom_ = Control::None;
    bool hasKeyboard_ = false;
};

}  // namespace core
