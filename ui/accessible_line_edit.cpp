/*
 * Answers a screen reader's questions about a QLineEdit and carries out its edits. No text, caret
 * or selection is stored here: each call asks the field anew, so nothing can fall out of step with
 * it. Readers reach the text methods through interface_cast, and insertions and deletions both end
 * in replaceText. Offsets count QString positions from 0, and screen points are converted to and
 * from the field's own coordinates.
 */
#include "accessible_line_edit.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <algorithm>

namespace ui {

AccessibleLineEdit::AccessibleLineEdit(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

QLineEdit* AccessibleLineEdit::Edit() const { return static_cast<QLineEdit*>(widget()); }

void* AccessibleLineEdit::interface_cast(QAccessible::InterfaceType type)
{
    // The casts matter: each base has its own place within the object, and a bare `this` returned
    // as void* would point at the wrong one.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString AccessibleLineEdit::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Value)
        return Edit()->text();
    return QAccessibleWidget::text(kind);
}

void AccessibleLineEdit::setText(QAccessible::Text kind, const QString& text)
{
    if (kind == QAccessible::Value)
        Edit()->setText(text);
    else
        QAccessibleWidget::setText(kind, text);
}

QAccessible::State AccessibleLineEdit::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (Edit()->isReadOnly())
        state.readOnly = true;
    else
        state.editable = true;
    state.selectableText = true;
    return state;
}

void AccessibleLineEdit::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    // Without a selection both offsets stay 0, not the -1 that QLineEdit reports.
    if (selectionIndex != 0 || !Edit()->hasSelectedText())
        return;
    *startOffset = Edit()->selectionStart();
    *endOffset = Edit()->selectionEnd();
}

int AccessibleLineEdit::selectionCount() const { return Edit()->hasSelectedText() ? 1 : 0; }

void AccessibleLineEdit::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void AccessibleLineEdit::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        Edit()->deselect();
}

void AccessibleLineEdit::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // QLineEdit wants a start and a length: offsets 2 to 5 become start 2, length 3.
    if (selectionIndex == 0)
        Edit()->setSelection(startOffset, endOffset - startOffset);
}

int AccessibleLineEdit::cursorPosition() const { return Edit()->cursorPosition(); }

void AccessibleLineEdit::setCursorPosition(int position) { Edit()->setCursorPosition(position); }

QString AccessibleLineEdit::text(int startOffset, int endOffset) const
{
    // A length of -1, as from offsets 3 and 2, would make mid return everything up to the end.
    if (startOffset > endOffset)
        return {};
    return Edit()->text().mid(startOffset, endOffset - startOffset);
}

int AccessibleLineEdit::characterCount() const { return static_cast<int>(Edit()->text().size()); }

QRect AccessibleLineEdit::characterRect(int offset) const
{
    const QLineEdit* edit = Edit();
    const QString text = edit->text();
    // The offset just past the last character is valid: it is where the caret stands at the end,
    // and gets a width of 1.
    if (offset < 0 || offset > text.size())
        return {};
    // The caret is where the field has scrolled its text to; every other
    // character lies that far from it in the field's font.
    const QRect caret = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QFontMetrics metrics(edit->font());
    // With the caret at x 40 after 21 pixels of text, an offset 35 pixels into the text lies at 40
    // + 35 - 21 = 54.
    const int left = caret.x() + metrics.horizontalAdvance(text.left(offset)) -
                     metrics.horizontalAdvance(text.left(edit->cursorPosition()));
    // A character without advance of its own still gets a visible width.
    const int width = offset < text.size() ? std::max(1, metrics.horizontalAdvance(text.mid(offset, 1))) : 1;
    return QRect(edit->mapToGlobal(QPoint(left, caret.y())), QSize(width, caret.height()));
}

int AccessibleLineEdit::offsetAtPoint(const QPoint& point) const
{
    return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
}

void AccessibleLineEdit::scrollToSubstring(int startIndex, int endIndex)
{
    // The end comes first so that the start, set last, is in view even when the range is wider
    // than the field. The caret stays at startIndex.
    Edit()->setCursorPosition(endIndex);
    Edit()->setCursorPosition(startIndex);
}

QString AccessibleLineEdit::attributes(int offset, int* startOffset, int* endOffset) const
{
    // The field has one font and colour throughout: one run, the whole text.
    const int count = characterCount();
    // The end offset still belongs to the run: for "122", offset 3 yields 0 to 3.
    if (offset < 0 || offset > count) {
        *startOffset = *endOffset = -1;
        return {};
    }
    *startOffset = 0;
    *endOffset = count;
    return {};
}

void AccessibleLineEdit::deleteText(int startOffset, int endOffset) { replaceText(startOffset, endOffset, {}); }

void AccessibleLineEdit::insertText(int offset, const QString& text) { replaceText(offset, offset, text); }

void AccessibleLineEdit::replaceText(int startOffset, int endOffset, const QString& text)
{
    QString changed = Edit()->text();
    // Equal offsets insert, and an empty text deletes: "122" with 1, 2 and "5" becomes "152".
    // Working on a copy changes the field just once.
    changed.replace(startOffset, endOffset - startOffset, text);
    Edit()->setText(changed);
}

}  // namespace ui
