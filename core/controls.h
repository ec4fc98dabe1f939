#pragma once

#include <array>
#include <string_view>

#include "tool_keys.h"

namespace core {

// The controls of the main window that its keyboard and pointer rules name,
// as the layout names them.
enum class Control {
    None,  // no control of the main window (the keyboard is elsewhere)
    // The ones that take the keyboard, in no particular order.
    Edit1, rundenCB, BitBtn1, dezimal, BitBtn2,
    // The tool buttons, which never take it.
    SpeedButton1, detailsBtn, druckBtn, kopierenBtn,
};

// The layout's name of a control ("Edit1"; "" for None), and the control a
// layout name stands for (None for any other name): what a front end knows
// its widgets, windows or elements by.
std::string_view ControlName(Control control);
Control ControlNamed(std::string_view name);

// The control of a tool button.
Control ToolButtonControl(ToolButton button);

// The main window's Tab order: the <tabstops> of resources/Unit1.ui. The
// front ends take their controls' names, Tab order, tool buttons and captions
// from the layout; the core keeps the lists its rules need, and
// tests/core/layout/layout_maps_test.cpp holds them against the layout.
inline constexpr std::array<Control, 5> kMainWindowTabOrder = {Control::Edit1, Control::rundenCB, Control::BitBtn1,
                                                               Control::dezimal, Control::BitBtn2};

}  // namespace core
