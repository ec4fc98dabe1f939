// The main window's keyboard and pointer rules: which key is a command,
// where Tab goes, what a way into the grade input selects.
#include <algorithm>
#include <cstddef>

#include "grade_keys.h"
#include "main_window.h"
#include "tool_keys.h"

namespace core {

namespace {

KeyboardAnswer Answer(KeyboardStep step, Control control = Control::None)
{
    KeyboardAnswer answer;
    answer.step = step;
    answer.control = control;
    return answer;
}

bool WithoutModifiers(const KeyPress& key) { return !key.shift && !key.control && !key.alt && !key.meta; }

// Shift is allowed, as with Tab; Ctrl, Alt and Meta make another key.
bool WithoutCommandModifiers(const KeyPress& key) { return !key.control && !key.alt && !key.meta; }

// A tool key needs exactly its own Ctrl and Shift: Ctrl+Shift+D is no Ctrl+D.
// AltGr, reported as Ctrl and Alt, types characters and is no tool key.
const ToolKey* ToolKeyOf(const KeyPress& key)
{
    for (const ToolKey& tool : kToolKeys)
        if (IsKey(key, tool.key) && key.control == tool.control && key.shift == tool.shift && !key.alt && !key.meta)
            return &tool;
    return nullptr;
}

Control NextInTabOrder(Control from, bool forward)
{
    const auto& order = kMainWindowTabOrder;
    const auto at = std::find(order.begin(), order.end(), from);
    if (at == order.end())
        return forward ? order.front() : order.back();
    const std::size_t index = static_cast<std::size_t>(at - order.begin());
    return order[(index + (forward ? 1 : order.size() - 1)) % order.size()];
}

KeyboardAnswer TabMove(const KeyPress& key, Control focused)
{
    KeyboardAnswer answer = Answer(KeyboardStep::MoveFocus, NextInTabOrder(focused, !key.shift));
    answer.selectAll = answer.control == Control::Edit1 || answer.control == Control::dezimal;
    return answer;
}

bool IsTab(const KeyPress& key) { return IsKey(key, "Tab") && WithoutCommandModifiers(key); }

bool PressesButton(const KeyPress& key)
{
    return (NamedKey(key) == KeyName::Enter || IsKey(key, "Space")) && WithoutCommandModifiers(key);
}

}  // namespace

KeyboardAnswer MainWindow::KeyPressed(const KeyPress& key, Control focused, bool decimalsListOpen) const
{
    if (decimalsListOpen)
        return IsTab(key) ? TabMove(key, focused) : Answer(KeyboardStep::ControlsOwn);
    if (const ToolKey* tool = ToolKeyOf(key))
        return Answer(KeyboardStep::PressButton, ToolButtonControl(tool->button));
    if (IsKey(key, "Escape") && WithoutModifiers(key))
        return Answer(KeyboardStep::PressButton, Control::BitBtn2);
    if (IsTab(key))
        return TabMove(key, focused);
    if ((focused == Control::BitBtn1 || focused == Control::BitBtn2) && PressesButton(key))
        return Answer(KeyboardStep::PressButton, focused);
    if (focused == Control::Edit1 && GradeKeyRefused(key))
        return Answer(KeyboardStep::Nothing);
    return Answer(KeyboardStep::ControlsOwn);
}

KeyboardAnswer MainWindow::GradeInputEntered(Entry how) const
{
    // A left click places the caret where it went.
    if (how == Entry::LeftClick)
        return Answer(KeyboardStep::Nothing);
    return Answer(KeyboardStep::SelectAll, Control::Edit1);
}

KeyboardAnswer MainWindow::PlaceClicked(Place, Control focused) const
{
    // No place of these takes the keyboard, whatever it is.
    if (focused == Control::None)
        return Answer(KeyboardStep::Nothing);
    return Answer(KeyboardStep::KeepFocus, focused);
}

KeyboardAnswer MainWindow::GradeTextCommitted(std::string_view committed)
{
    KeyboardAnswer answer;
    answer.text = AcceptedGradeText(committed);
    for (const char grade : answer.text)
        if (grade >= '1' && grade <= '6')
            CountGrade(static_cast<unsigned>(grade - '0'));
    if (!answer.text.empty())
        answer.step = KeyboardStep::InsertGradeText;
    return answer;
}

}  // namespace core
