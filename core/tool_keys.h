#pragma once

#include <array>
#include <string_view>

namespace core {

// The four tool buttons stay out of the Tab order; each has a key that
// works anywhere in the main window and types nothing into a field. F1 and
// Ctrl+P are what every program uses; D for Details; Ctrl+Shift+C for the
// copy, since Ctrl+C copies a field's selection where there is one.
enum class ToolButton { SpeedButton1, detailsBtn, druckBtn, kopierenBtn };

struct ToolKey {
    ToolButton button;
    // The key as the platforms name it: "F1", or a letter in upper case.
    std::string_view key;
    bool control;
    bool shift;
    // As a German user reads it, and as screen readers are given it.
    std::string_view spoken;
    // In the portable notation that Qt's key sequences and the web's
    // aria-keyshortcuts both take.
    std::string_view portable;
};

inline constexpr std::array<ToolKey, 4> kToolKeys = {{
    {ToolButton::SpeedButton1, "F1", false, false, "F1", "F1"},
    {ToolButton::detailsBtn, "D", true, false, "Strg+D", "Ctrl+D"},
    {ToolButton::druckBtn, "P", true, false, "Strg+P", "Ctrl+P"},
    {ToolButton::kopierenBtn, "C", true, true, "Strg+Umschalt+C", "Ctrl+Shift+C"},
}};

}  // namespace core
