#include "decimals_box.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "qt_text.h"

namespace ui {

namespace {

bool IsTypedCharacter(const QKeyEvent& event)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event.text();
    return !text.isEmpty() && text.at(0).isPrint();
}

}  // namespace

DecimalsKey ApplyDecimalsKey(QComboBox& box, const QKeyEvent& event)
{
    QLineEdit* edit = box.lineEdit();
    if (!edit)
        return DecimalsKey::NotMine;

    // Edits are made with setText so that exactly one change is announced:
    // the caller's recalculation, not also the line edit's own signal.
    QString text = edit->text();
    const int cursor = edit->cursorPosition();
    switch (event.key()) {
    case Qt::Key_Backspace:
        if (edit->hasSelectedText())
            text.remove(edit->selectionStart(), edit->selectedText().size());
        else if (cursor > 0)
            text.remove(cursor - 1, 1);
        edit->setText(text);
        return DecimalsKey::TextChanged;
    case Qt::Key_Delete:
        if (edit->hasSelectedText())
            text.remove(edit->selectionStart(), edit->selectedText().size());
        else if (cursor < text.size())
            text.remove(cursor, 1);
        else
            return DecimalsKey::Swallowed;
        edit->setText(text);
        return DecimalsKey::TextChanged;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return DecimalsKey::Swallowed;
    default:
        break;
    }

    if (!IsTypedCharacter(event))
        return DecimalsKey::NotMine;

    if (!edit->hasSelectedText() && !edit->text().isEmpty())
        return DecimalsKey::Swallowed;

    const QString typed = FirstCharacter(event.text());
    const int item = box.findText(typed, Qt::MatchExactly);
    if (item >= 0) {
        if (item != box.currentIndex()) {
            box.setCurrentIndex(item);
            return DecimalsKey::ItemChosen;
        }
        if (edit->text() == typed)
            return DecimalsKey::Swallowed;
        edit->setText(typed);
        return DecimalsKey::TextChanged;
    }
    edit->setText(typed);
    return DecimalsKey::TextChanged;
}

}  // namespace ui
