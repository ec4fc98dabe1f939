#pragma once

#include <string_view>

class QWidget;

namespace ui {

// The modal error box: stop icon, OK button, the application title as its
// caption and the message with a full stop appended.
void ShowErrorBox(QWidget* parent, std::string_view message);

}  // namespace ui
