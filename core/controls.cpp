/*
 * Translates between controls and their layout names in both directions and finds the control that
 * belongs to a tool button. ControlName holds the strings, and ControlNamed searches by calling it
 * for one candidate after another, so a name is spelled in one place and both directions agree on
 * it.
 */
#include "controls.h"

namespace core {

namespace {

// The candidates ControlNamed tries. A control missing here is not found by name even if
// ControlName has a case for it.
constexpr Control kNamedControls[] = {Control::Edit1,        Control::rundenCB,   Control::BitBtn1,
                                      Control::dezimal,      Control::BitBtn2,    Control::SpeedButton1,
                                      Control::detailsBtn,   Control::druckBtn,   Control::kopierenBtn};

}  // namespace

std::string_view ControlName(Control control)
{
    switch (control) {
    case Control::None: break;
    case Control::Edit1: return "Edit1";
    case Control::rundenCB: return "rundenCB";
    case Control::BitBtn1: return "BitBtn1";
    case Control::dezimal: return "dezimal";
    case Control::BitBtn2: return "BitBtn2";
    case Control::SpeedButton1: return "SpeedButton1";
    case Control::detailsBtn: return "detailsBtn";
    case Control::druckBtn: return "druckBtn";
    case Control::kopierenBtn: return "kopierenBtn";
    }
    return "";
}

Control ToolButtonControl(ToolButton button)
{
    switch (button) {
    case ToolButton::SpeedButton1: return Control::SpeedButton1;
    case ToolButton::detailsBtn: return Control::detailsBtn;
    case ToolButton::druckBtn: return Control::druckBtn;
    case ToolButton::kopierenBtn: return Control::kopierenBtn;
    }
    return Control::None;
}

Control ControlNamed(std::string_view name)
{
    for (const Control control : kNamedControls)
        if (!name.empty() && ControlName(control) == name)
            return control;
    return Control::None;
}

}  // namespace core
