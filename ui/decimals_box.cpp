/*
 * Hands a combo box's text field to the core and back. Reading gives UTF-8 text with selection and
 * caret in characters; writing converts the caret back to UTF-16 units. Without a line edit,
 * writing does nothing.
 */
#include "decimals_box.h"

#include <QComboBox>
#include <QLineEdit>

#include "utf16_text.h"

namespace ui {

namespace {

// Qt counts UTF-16 units, the core counts characters.
std::size_t CharactersBefore(const QString& text, int position)
{
    return static_cast<std::size_t>(QStringView(text).left(position).toUcs4().size());
}

// Steps two units over a surrogate pair and one otherwise, stopping at the text's end: for a
// letter, an emoji and a letter, 2 characters give position 3.
int Utf16Position(const QString& text, std::size_t characters)
{
    int position = 0;
    for (; characters > 0 && position < text.size(); --characters)
        position += text.at(position).isHighSurrogate() && position + 1 < text.size() ? 2 : 1;
    return position;
}

}  // namespace

core::DecimalsField DecimalsFieldOf(const QComboBox& box, std::string& text)
{
    core::DecimalsField field;
    const QLineEdit* edit = box.lineEdit();
    if (!edit)
        return field;
    const QString shown = edit->text();
    text = ToUtf8(shown);
    field.text = text;
    if (edit->hasSelectedText()) {
        const int start = edit->selectionStart();
        field.selectionStart = CharactersBefore(shown, start);
        // An emoji after one letter spans units 1 to 3 and counts once: 2 - 1 = 1.
        field.selectionLength = CharactersBefore(shown, start + edit->selectedText().size()) - field.selectionStart;
    }
    field.caret = CharactersBefore(shown, edit->cursorPosition());
    field.currentItem = core::FindDecimalsItem(ToUtf8(box.itemText(box.currentIndex())));
    return field;
}

void SetDecimalsText(QComboBox& box, const std::string& text, std::size_t caret)
{
    QLineEdit* edit = box.lineEdit();
    if (!edit)
        return;
    const QString changed = FromUtf8(text);
    edit->setText(changed);
    // Comes after setText, which moves the cursor to the end.
    edit->setCursorPosition(Utf16Position(changed, caret));
}

void ChooseDecimalsItem(QComboBox& box, int item)
{
    if (item < 0 || static_cast<std::size_t>(item) >= core::kDecimalsItems.size())
        return;
    // No match gives -1, which leaves no current item.
    box.setCurrentIndex(
        box.findText(FromUtf8(core::kDecimalsItems[static_cast<std::size_t>(item)]), Qt::MatchExactly));
}

}  // namespace ui
