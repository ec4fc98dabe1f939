#include "info_window.h"

#include <algorithm>
#include <cstddef>

namespace core {

namespace {

void Add(InfoAnswer& answer, InfoEffect effect, InfoControl control = InfoControl::None)
{
    answer.steps.push_back({effect, control});
}

InfoControl NextInTabOrder(InfoControl from, bool forward)
{
    const auto& order = kInfoWindowTabOrder;
    const auto at = std::find(order.begin(), order.end(), from);
    if (at == order.end())
        return forward ? order.front() : order.back();
    const std::size_t index = static_cast<std::size_t>(at - order.begin());
    return order[(index + (forward ? 1 : order.size() - 1)) % order.size()];
}

}  // namespace

std::string_view InfoControlName(InfoControl control)
{
    switch (control) {
    case InfoControl::None: break;
    case InfoControl::Memo1: return "Memo1";
    case InfoControl::OKButton: return "OKButton";
    }
    return "";
}

InfoControl InfoControlNamed(std::string_view name)
{
    for (const InfoControl control : {InfoControl::Memo1, InfoControl::OKButton})
        if (InfoControlName(control) == name)
            return control;
    return InfoControl::None;
}

InfoAnswer InfoWindow::Shown(const Area& screen, int width, int height)
{
    InfoAnswer answer;
    if (visible_)
        return answer;
    // Some window managers place a window afresh each time it is mapped, so
    // it is put where it was left every time, not only the first.
    if (!placed_) {
        origin_ = CentredOrigin(screen, width, height);
        placed_ = true;
        centredUnframed_ = true;
    }
    answer.origin = origin_;
    Add(answer, InfoEffect::MoveWindow);
    Add(answer, InfoEffect::ShowWindow);
    visible_ = true;
    return answer;
}

InfoAnswer InfoWindow::Framed(const Area& screen, int width, int height)
{
    InfoAnswer answer;
    if (!visible_ || !centredUnframed_)
        return answer;
    centredUnframed_ = false;
    const Point centred = CentredOrigin(screen, width, height);
    if (centred == origin_)
        return answer;
    origin_ = centred;
    answer.origin = origin_;
    Add(answer, InfoEffect::MoveWindow);
    return answer;
}

InfoAnswer InfoWindow::Activated(Control mainFocused)
{
    if (visible_ && !hasKeyboard_) {
        hasKeyboard_ = true;
        keyboardFrom_ = mainFocused;
    }
    return {};
}

InfoAnswer InfoWindow::Deactivated()
{
    hasKeyboard_ = false;
    keyboardFrom_ = Control::None;
    return {};
}

InfoAnswer InfoWindow::Closed(Point where)
{
    InfoAnswer answer;
    if (!visible_)
        return answer;
    visible_ = false;
    centredUnframed_ = false;
    origin_ = where;
    Add(answer, InfoEffect::HideWindow);
    // Shown without the keyboard, it leaves the main window's where it is.
    if (hasKeyboard_ && keyboardFrom_ != Control::None) {
        answer.mainControl = keyboardFrom_;
        Add(answer, InfoEffect::ReturnKeyboard);
    }
    hasKeyboard_ = false;
    keyboardFrom_ = Control::None;
    return answer;
}

InfoAnswer InfoWindow::KeyPressed(const KeyPress& key, InfoControl focused) const
{
    InfoAnswer answer;
    const bool commandModifiers = key.control || key.alt || key.meta;
    if (IsKey(key, "Tab") && !commandModifiers) {
        Add(answer, InfoEffect::FocusControl, NextInTabOrder(focused, !key.shift));
    } else if (IsKey(key, "Escape")) {
        // Used up, so no control beeps at it or takes it.
    } else if (focused == InfoControl::OKButton && !commandModifiers &&
               (NamedKey(key) == KeyName::Enter || IsKey(key, "Space"))) {
        Add(answer, InfoEffect::PressOKButton);
    } else {
        answer.keyUsed = false;
    }
    return answer;
}

}  // namespace core
