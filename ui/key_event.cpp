#include "key_event.h"

#include <QKeyEvent>
#include <array>
#include <string_view>

#include "utf16_text.h"

namespace ui {

namespace {

// Qt's names for keys differ from the portable ones ("Esc", "Del", "Return",
// "Backtab"), so the keys the rules know are named here.
std::string_view KeyName(int key)
{
    static constexpr std::array<std::string_view, 12> kFunctionKeys = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                                                        "F7", "F8", "F9", "F10", "F11", "F12"};
    static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static constexpr std::string_view kDigits = "0123456789";
    switch (key) {
    case Qt::Key_Escape: return "Escape";
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return "Tab";  // Backtab comes with Shift
    case Qt::Key_Return:
    case Qt::Key_Enter: return "Enter";
    case Qt::Key_Space: return "Space";
    case Qt::Key_Backspace: return "Backspace";
    case Qt::Key_Delete: return "Delete";
    default: break;
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return kFunctionKeys[static_cast<std::size_t>(key - Qt::Key_F1)];
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return kLetters.substr(static_cast<std::size_t>(key - Qt::Key_A), 1);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return kDigits.substr(static_cast<std::size_t>(key - Qt::Key_0), 1);
    return {};
}

}  // namespace

core::KeyPress KeyPressOf(const QKeyEvent& event, std::string& text)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    text = ToUtf8(event.text());
    const bool letter = event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z;
    if ((modifiers & Qt::ControlModifier) && letter && !core::TypesPrintableCharacter(text)) {
        const char typed = static_cast<char>(event.key() - Qt::Key_A + ((modifiers & Qt::ShiftModifier) ? 'A' : 'a'));
        text.assign(1, typed);
    }
    core::KeyPress key;
    key.key = KeyName(event.key());
    key.text = text;
    // Backtab is Shift+Tab, whether or not Shift is still reported with it.
    key.shift = (modifiers & Qt::ShiftModifier) || event.key() == Qt::Key_Backtab;
    key.control = modifiers & Qt::ControlModifier;
    key.alt = modifiers & Qt::AltModifier;
    key.meta = modifiers & Qt::MetaModifier;
    // Qt's line edits type what a key types with Meta as without it.
    key.metaTypes = true;
    return key;
}

}  // namespace ui
