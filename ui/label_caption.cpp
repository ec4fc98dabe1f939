#include "label_caption.h"

#include <QAnyStringView>
#include <QLabel>

#include "utf16_text.h"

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

void SetCaption(QLabel* label, std::string_view text)
{
    // Most displays keep their text on a keystroke; comparing the UTF-8 with
    // what the label holds spares them the conversion.
    if (QAnyStringView::equal(label->text(), QUtf8StringView(text.data(), static_cast<qsizetype>(text.size()))))
        return;
    label->setText(FromUtf8(text));
    SizeToCaption(label);
}

}  // namespace ui
