/*
 * Checks core::InfoWindow, which decides what the info window does without touching a real one:
 * each call returns an answer whose steps the front end is to carry out. The placing tests replay
 * a list of events on one window, because position, visibility and the control to get the keyboard
 * back depend on what happened before. They compare the last answer and the final visibility. The
 * key tests need no such history and ask about one key and one focused control at a time.
 */
#include "core/info_window.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

using core::Area;
using core::Control;
using core::InfoAnswer;
using core::InfoControl;
using core::InfoEffect;
using core::InfoStep;
using core::InfoWindow;
using core::KeyPress;
using core::Point;

namespace {

struct NameOf {
    // Being a template, this works for any parameter struct with a member called what. The result
    // has to be unique within the suite, so descriptions must differ in more than punctuation.
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    }
};

using Steps = std::vector<InfoStep>;

InfoStep Do(InfoEffect effect, InfoControl control = InfoControl::None) { return {effect, control}; }

// The window is 306 x 245 with its frame; the screens are the primary one
// and one to its right.
constexpr int kWidth = 306, kHeight = 245;
constexpr Area kPrimary{0, 0, 1024, 768};
constexpr Area kRight{1024, 0, 1280, 1024};

// One thing that happens to the info window.
struct InfoEvent {
    enum Kind { Show, Frame, Activate, Deactivate, Close } kind;
    Area screen = kPrimary;  // Show, Frame
    Control from = Control::None;  // Activate
    Point where{};  // Close
    // By default a Frame event reports the same size that Show passes. Centring then gives the
    // same origin, so the bare Frame event in the table expects no step.
    int width = kWidth, height = kHeight;  // Frame
};

InfoEvent Show(Area screen = kPrimary) { return {InfoEvent::Show, screen}; }
// The frame known after showing: 10 wider, 25 higher than without it.
const InfoEvent kFrame{InfoEvent::Frame, kPrimary, Control::None, {}, kWidth + 10, kHeight + 25};
// The screen is left empty here because Happen does not read it for this kind of event.
InfoEvent Activate(Control from) { return {InfoEvent::Activate, {}, from}; }
const InfoEvent kDeactivate{InfoEvent::Deactivate};
// The default is where the window stands when centred on the primary screen: (1024 - 306) / 2 =
// 359 and (768 - 245) / 2 = 261, rounded down.
InfoEvent Close(Point where = {359, 261}) { return {InfoEvent::Close, {}, Control::None, where}; }

// Takes the window by reference, since each event has to act on the state the earlier ones left.
InfoAnswer Happen(InfoWindow& window, const InfoEvent& event)
{
    switch (event.kind) {
    case InfoEvent::Show: return window.Shown(event.screen, kWidth, kHeight);
    case InfoEvent::Frame: return window.Framed(event.screen, event.width, event.height);
    case InfoEvent::Activate: return window.Activated(event.from);
    case InfoEvent::Deactivate: return window.Deactivated();
    case InfoEvent::Close: return window.Closed(event.where);
    }
    // Reached only if kind holds none of the enumerators; the empty answer gives the function a
    // value on that path too.
    return {};
}

// Events in order; the answer to the last one and whether it shows then.
struct PlaceCase {
    const char* what;
    std::vector<InfoEvent> events;
    Steps steps;
    Point origin;               // MoveWindow
    Control mainControl;        // ReturnKeyboard
    bool visible;
    friend void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.what; }
};

class InfoWindowShowAndClose : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(InfoWindowShowAndClose, PlaceAndKeyboard)
{
    const PlaceCase& c = GetParam();
    InfoWindow window;
    InfoAnswer last;
    // Each answer overwrites the one before, so a row says nothing about the answers to its
    // earlier events.
    for (const InfoEvent& event : c.events)
        last = Happen(window, event);
    EXPECT_EQ(last.steps, c.steps);
    // The origin has a meaning only together with a MoveWindow step, so rows without one leave it
    // at {}. The test for empty must come first, as front() on an empty vector is undefined.
    if (!last.steps.empty() && last.steps.front().effect == InfoEffect::MoveWindow) {
        EXPECT_EQ(last.origin, c.origin);
    }
    // Compared in every row, unlike the origin: where the keyboard is not given back, the answer
    // has to say None.
    EXPECT_EQ(last.mainControl, c.mainControl);
    EXPECT_EQ(window.Visible(), c.visible);
}

// Steps are compared in order, so the window has to be moved before it is shown; the other way
// round it could appear in its old place first.
const Steps kMovedAndShown = {Do(InfoEffect::MoveWindow), Do(InfoEffect::ShowWindow)};
const Steps kHidden = {Do(InfoEffect::HideWindow)};
// The window is hidden before the keyboard goes back to the main window's control.
const Steps kHiddenKeyboardBack = {Do(InfoEffect::HideWindow), Do(InfoEffect::ReturnKeyboard)};

// Centring adds the screen's own origin: on the right screen x is 1024 + (1280 - 306) / 2 = 1511.
// On the 300 wide screen the half difference would be -3, and 0 is expected instead. With the
// frame known, 316 x 270 gives 354 and 249. A window closed at 40, 50 comes back there, even when
// shown for another screen, and a later frame does not move it.
INSTANTIATE_TEST_SUITE_P(
    Sequences, InfoWindowShowAndClose,
    ::testing::Values(
        PlaceCase{"first shown centred", {Show()}, kMovedAndShown, {359, 261}, Control::None, true},
        PlaceCase{"first shown centred on another screen", {Show(kRight)}, kMovedAndShown, {1511, 389},
                  Control::None, true},
        PlaceCase{"a screen smaller than the window", {Show({0, 0, 300, 200})}, kMovedAndShown, {0, 0},
                  Control::None, true},
        PlaceCase{"shown again while visible it stays", {Show(), Show(kRight)}, {}, {}, Control::None, true},
        PlaceCase{"first shown centred again by its frame", {Show(), kFrame}, {Do(InfoEffect::MoveWindow)},
                  {354, 249}, Control::None, true},
        PlaceCase{"a frame of no size leaves it", {Show(), {InfoEvent::Frame}}, {}, {}, Control::None, true},
        PlaceCase{"where it was left it stays when framed", {Show(), Close({40, 50}), Show(), kFrame}, {}, {},
                  Control::None, true},
        PlaceCase{"later where it was left", {Show(), Close({40, 50}), Show(kRight)}, kMovedAndShown, {40, 50},
                  Control::None, true},
        PlaceCase{"closed without the keyboard leaves it where it is", {Show(), Close()}, kHidden, {}, Control::None,
                  false},
        PlaceCase{"closed with the keyboard gives it back", {Show(), Activate(Control::Edit1), Close()},
                  kHiddenKeyboardBack, {}, Control::Edit1, false},
        PlaceCase{"to the control that had it", {Show(), Activate(Control::dezimal), Close()}, kHiddenKeyboardBack,
                  {}, Control::dezimal, false},
        PlaceCase{"the keyboard taken back before closing", {Show(), Activate(Control::Edit1), kDeactivate, Close()},
                  kHidden, {}, Control::None, false},
        PlaceCase{"the control of the first activation counts",
                  {Show(), Activate(Control::BitBtn2), Activate(Control::None), Close()}, kHiddenKeyboardBack, {},
                  Control::BitBtn2, false},
        PlaceCase{"closed while hidden does nothing", {Close()}, {}, {}, Control::None, false},
        PlaceCase{"an activation while hidden is forgotten", {Activate(Control::Edit1), Show(), Close()}, kHidden, {},
                  Control::None, false}),
    NameOf());

KeyPress Key(const char* key) { return {.key = key}; }

TEST(InfoWindowKeys, TabBetweenNoteAndButtonEnterAndSpaceOnTheButton)
{
    // KeyPressed is called on a const window, so the rows can share it without one affecting the
    // next. It was never shown, so these answers do not depend on visibility.
    const InfoWindow window;
    const auto focus = [](InfoControl control) { return Steps{Do(InfoEffect::FocusControl, control)}; };
    const Steps press = {Do(InfoEffect::PressOKButton)};
    const struct {
        const char* what;
        KeyPress key;
        InfoControl focused;
        // Separate from the steps: Escape counts as used though nothing follows from it, which
        // keeps it from being handled elsewhere, while an unused key is left to the focused
        // control.
        bool keyUsed;
        Steps steps;
    } cases[] = {
        {"Tab from the note", Key("Tab"), InfoControl::Memo1, true, focus(InfoControl::OKButton)},
        {"Tab from the button goes round", Key("Tab"), InfoControl::OKButton, true, focus(InfoControl::Memo1)},
        {"Shift+Tab from the note goes round", {.shift = true, .key = "Tab"}, InfoControl::Memo1, true,
         focus(InfoControl::OKButton)},
        {"Shift+Tab from the button", {.shift = true, .key = "Tab"}, InfoControl::OKButton, true,
         focus(InfoControl::Memo1)},
        {"Tab from nowhere", Key("Tab"), InfoControl::None, true, focus(InfoControl::Memo1)},
        {"Ctrl+Tab is the note's", {.control = true, .key = "Tab"}, InfoControl::Memo1, false, {}},
        {"Enter on the button", Key("Enter"), InfoControl::OKButton, true, press},
        {"Space on the button", Key("Space"), InfoControl::OKButton, true, press},
        {"Enter in the note breaks its line", Key("Enter"), InfoControl::Memo1, false, {}},
        {"Space in the note", {.text = " ", .key = "Space"}, InfoControl::Memo1, false, {}},
        {"Alt+Enter on the button", {.alt = true, .key = "Enter"}, InfoControl::OKButton, false, {}},
        // Escape never closes the window, and nothing else takes it.
        {"Escape in the note", Key("Escape"), InfoControl::Memo1, true, {}},
        {"Escape on the button", Key("Escape"), InfoControl::OKButton, true, {}},
        {"Shift+Escape", {.shift = true, .key = "Escape"}, InfoControl::OKButton, true, {}},
        {"a letter in the note", {.text = "a", .key = "A"}, InfoControl::Memo1, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const InfoAnswer answer = window.KeyPressed(c.key, c.focused);
        EXPECT_EQ(answer.keyUsed, c.keyUsed);
        EXPECT_EQ(answer.steps, c.steps);
    }
}

}  // namespace
