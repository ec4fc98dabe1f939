#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// The labels of the main window that show a value, named as the controls.
enum class Display { Label1, ergebnisLB, einsLB, zweiLB, dreiLB, vierLB, fuenfLB, sechsLB, gesamtLB };

inline constexpr std::size_t kDisplayCount = 9;

// A display's name in the layout ("einsLB"), what a front end knows its
// label by; and the display a layout name stands for, if any.
std::string_view DisplayName(Display display);
std::optional<Display> DisplayNamed(std::string_view name);

// The tally label of grade g is kTallyDisplays[g - 1].
inline constexpr std::array<Display, 6> kTallyDisplays = {Display::einsLB, Display::zweiLB, Display::dreiLB,
                                                          Display::vierLB, Display::fuenfLB, Display::sechsLB};

// What the labels show before the first recalculation, as the window's
// layout has them: a row of 36 dots in Label1, "0" in all the others.
inline constexpr std::string_view kResultStartText = "....................................";
inline constexpr std::string_view kCountStartText = "0";
std::string_view StartText(Display display);

// What a screen reader calls a display: "Note 1" to "Note 6" for the
// tallies, "Gesamtzahl" for the grade total, "Quotientling" for both result
// labels. The window's captions ("1:", "Gesamtzahl:") are too short to say it.
std::string_view AccessibleCaption(Display display);

// What a display means to a reader when it shows `shown`: the row of dots
// in Label1 before the first result is "noch kein Ergebnis", where a reader
// would count the dots; every other text means itself.
std::string_view AccessibleValue(Display display, std::string_view shown);

// A display's name as a reader speaks it, caption and value: "Note 1: 2".
std::string AccessibleName(Display display, std::string_view value);

// What a reader is told when the result changes while the focus stays in
// the grade input: "Quotientling 1,67".
std::string ResultAnnouncement(std::string_view result);

}  // namespace core
