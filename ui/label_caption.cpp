#include "label_caption.h"

#include <QLabel>

namespace ui {

void SizeToCaption(QLabel* label)
{
    // The captions are single plain lines, so their advance is the width; the
    // label's own size hint would lay the text out as a paragraph, on every
    // keystroke for the result labels.
    const QMargins margins = label->contentsMargins();
    const int width = label->fontMetrics().horizontalAdvance(label->text()) + 2 * label->margin() +
                      margins.left() + margins.right() + 1;
    label->resize(width, label->height());
}

void SetCaption(QLabel* label, const QString& text)
{
    if (label->text() == text)
        return;
    label->setText(text);
    SizeToCaption(label);
}

}  // namespace ui
