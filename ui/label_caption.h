#pragma once

class QLabel;
class QString;

namespace ui {

// Labels size themselves to their caption: they keep their left edge and
// height and grow or shrink to the right.
void SizeToCaption(QLabel* label);

// Sets a caption and sizes the label to it; an unchanged caption costs nothing.
void SetCaption(QLabel* label, const QString& text);

}  // namespace ui
