/*
 * Turns a key press on a combo box into the core's terms and carries the decision back to the
 * widgets. Positions are converted both ways and text crosses as UTF-8. The outcome's kind is
 * returned as it came; a box without a line edit yields NotMine.
 */
#include "decimals_box.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <string>

#include "qt_text.h"

namespace ui {

namespace {

// Qt counts UTF-16 units, the core counts characters.
std::size_t CharactersBefore(const QString& text, int position)
{
    return static_cast<std::size_t>(QStringView(text).left(position).toUcs4().size());
}

int Utf16Position(const QString& text, std::size_t characters)
{
    int position = 0;
    // A surrogate pair moves two units but counts once: with a letter, a pair and a letter, two
    // characters end at unit 3. A count past the end stops at the text's length.
    for (; characters > 0 && position < text.size(); --characters)
        position += text.at(position).isHighSurrogate() && position + 1 < text.size() ? 2 : 1;
    return position;
}

core::DecimalsKeyKind KindOf(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Backspace: return core::DecimalsKeyKind::Backspace;
    case Qt::Key_Delete: return core::DecimalsKeyKind::Delete;
    case Qt::Key_Return:
    case Qt::Key_Enter: return core::DecimalsKeyKind::Enter;
    default: break;
    }
    // Shift is not in the mask, so capitals still count as characters; the editing keys above are
    // recognised whatever modifiers are held.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return core::DecimalsKeyKind::Other;
    const QString text = event.text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return core::DecimalsKeyKind::Other;
    return core::DecimalsKeyKind::Character;
}

}  // namespace

core::DecimalsOutcomeKind ApplyDecimalsKey(QComboBox& box, const QKeyEvent& event)
{
    QLineEdit* edit = box.lineEdit();
    if (!edit)
        return core::DecimalsOutcomeKind::NotMine;

    const core::DecimalsKeyKind kind = KindOf(event);
    const std::string character =
        kind == core::DecimalsKeyKind::Character ? ToUtf8(FirstCharacter(event.text())) : std::string();
    const QString text = edit->text();
    const std::string utf8Text = ToUtf8(text);
    core::DecimalsField field;
    field.text = utf8Text;
    if (edit->hasSelectedText()) {
        const int start = edit->selectionStart();
        field.selectionStart = CharactersBefore(text, start);
        // Both ends are counted from the start of the text, so a selected surrogate pair adds one,
        // not two.
        field.selectionLength = CharactersBefore(text, start + edit->selectedText().size()) - field.selectionStart;
    }
    field.caret = CharactersBefore(text, edit->cursorPosition());
    field.currentItem = core::FindDecimalsItem(ToUtf8(box.itemText(box.currentIndex())));

    const core::DecimalsOutcome outcome = core::ApplyDecimalsKey(field, {kind, character});
    switch (outcome.kind) {
    case core::DecimalsOutcomeKind::ItemChosen:
        // Found by its exact text, so the box's order need not match the core's.
        box.setCurrentIndex(box.findText(FromUtf8(core::kDecimalsItems[static_cast<std::size_t>(outcome.item)]),
                                         Qt::MatchExactly));
        break;
    case core::DecimalsOutcomeKind::TextChanged: {
        const QString changed = FromUtf8(outcome.text);
        edit->setText(changed);
        // setText leaves the caret at the end, so this must follow it.
        edit->setCursorPosition(Utf16Position(changed, outcome.caret));
        break;
    }
    case core::DecimalsOutcomeKind::NotMine:
    case core::DecimalsOutcomeKind::Swallowed:
        break;
    }
    return outcome.kind;
}

}  // namespace ui
