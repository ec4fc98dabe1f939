#pragma once

namespace core {

// Lengths of the main window are given at 96 dots per inch, the classic
// Windows screen; a front end scales them to the screen's resolution.
inline constexpr int kDesignDpi = 96;

// Client heights of the two states: the compact one ends at the top of the
// details group, the expanded one shows all of it.
inline constexpr int kCompactClientHeight = 112;
inline constexpr int kExpandedClientHeight = 262;

// The details button starts raised (not flat) and the window compact.
inline constexpr bool kDetailsButtonStartsFlat = false;

// The client height that goes with the details button's look: flat shows
// the details.
int ClientHeightFor(bool detailsButtonFlat);

// One click on the details button: its flat look inverts (the height
// follows it through ClientHeightFor).
struct DetailsToggle {
    bool detailsButtonFlat = false;
    friend bool operator==(const DetailsToggle&, const DetailsToggle&) = default;
};
DetailsToggle ToggleDetails(bool detailsButtonFlat);

// A length given at 96 dpi on a screen of `dpi`, rounded to the nearest pixel
// with halves away from zero, as Windows' MulDiv(length, dpi, 96) does; so
// 112 at 144 dpi is 168. `dpi` must be positive.
int ScaleToDpi(int length, int dpi);

}  // namespace core
