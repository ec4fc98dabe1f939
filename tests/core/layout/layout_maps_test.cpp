// The core's lists of controls against the layouts the front ends are built
// from: the names its rules use, the Tab orders, the tool buttons and the
// displays must be the layout's, or a front end would look up a control
// that is not there, or leave one out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "Unit1_maps.h"
#include "core/controls.h"
#include "core/displays.h"
#include "core/info_window.h"
#include "core/tool_keys.h"
#include "infobox_unit_maps.h"

namespace {

namespace main_layout = layout_maps::Form1;
namespace info_layout = layout_maps::AboutBox;

template <typename List>
bool Holds(const List& list, std::string_view name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

std::string_view CaptionOf(std::string_view control)
{
    for (const auto& caption : main_layout::kCaptions)
        if (caption.control == control)
            return caption.caption;
    return "";
}

constexpr core::Control kControls[] = {core::Control::Edit1,        core::Control::rundenCB,
                                       core::Control::BitBtn1,      core::Control::dezimal,
                                       core::Control::BitBtn2,      core::Control::SpeedButton1,
                                       core::Control::detailsBtn,   core::Control::druckBtn,
                                       core::Control::kopierenBtn};

TEST(LayoutMaps, TabOrdersAreTheLayoutsTabStops)
{
    ASSERT_EQ(core::kMainWindowTabOrder.size(), main_layout::kTabOrder.size());
    for (std::size_t i = 0; i < main_layout::kTabOrder.size(); ++i)
        EXPECT_EQ(core::ControlName(core::kMainWindowTabOrder[i]), main_layout::kTabOrder[i]) << "place " << i;
    ASSERT_EQ(core::kInfoWindowTabOrder.size(), info_layout::kTabOrder.size());
    for (std::size_t i = 0; i < info_layout::kTabOrder.size(); ++i) {
        EXPECT_EQ(core::InfoControlName(core::kInfoWindowTabOrder[i]), info_layout::kTabOrder[i]) << "place " << i;
        EXPECT_EQ(core::InfoControlNamed(info_layout::kTabOrder[i]), core::kInfoWindowTabOrder[i]);
    }
}

TEST(LayoutMaps, ToolButtonsAreTheLayoutsInItsOrder)
{
    // The enum's order is the layout's, and every tool button has its key.
    ASSERT_EQ(core::kToolKeys.size(), main_layout::kToolButtons.size());
    for (std::size_t i = 0; i < main_layout::kToolButtons.size(); ++i) {
        const auto button = static_cast<core::ToolButton>(i);
        EXPECT_EQ(core::ControlName(core::ToolButtonControl(button)), main_layout::kToolButtons[i]) << "button " << i;
        EXPECT_EQ(std::count_if(core::kToolKeys.begin(), core::kToolKeys.end(),
                                [&](const core::ToolKey& key) { return key.button == button; }),
                  1)
            << main_layout::kToolButtons[i];
    }
}

TEST(LayoutMaps, EveryControlTheRulesNameIsATabStopOrAToolButton)
{
    for (const core::Control control : kControls) {
        const std::string_view name = core::ControlName(control);
        EXPECT_TRUE(Holds(main_layout::kTabOrder, name) || Holds(main_layout::kToolButtons, name)) << name;
        EXPECT_EQ(core::ControlNamed(name), control) << name;
    }
    for (const std::string_view name : main_layout::kTabOrder)
        EXPECT_NE(core::ControlNamed(name), core::Control::None) << name;
}

TEST(LayoutMaps, DisplaysAreLabelsAndEveryOtherLabelIsACaption)
{
    for (std::size_t i = 0; i < core::kDisplayCount; ++i) {
        const auto display = static_cast<core::Display>(i);
        const std::string_view name = core::DisplayName(display);
        EXPECT_TRUE(Holds(main_layout::kLabels, name)) << name;
        EXPECT_EQ(core::DisplayNamed(name), display) << name;
        // Label1 has only its group box's caption; every other display has
        // a caption label beside it.
        EXPECT_EQ(CaptionOf(name).empty(), display == core::Display::Label1) << name;
    }
    // The front ends tell a press on a display from one on a caption by
    // the layout alone.
    for (const std::string_view label : main_layout::kLabels) {
        const bool caption = std::any_of(main_layout::kCaptions.begin(), main_layout::kCaptions.end(),
                                         [&](const auto& c) { return c.caption == label; });
        EXPECT_NE(core::DisplayNamed(label).has_value(), caption) << label;
    }
    for (const auto& caption : main_layout::kCaptions)
        EXPECT_TRUE(core::DisplayNamed(caption.control).has_value()) << caption.caption << " stands beside no display";
    EXPECT_FALSE(core::DisplayNamed("Label2").has_value());
    EXPECT_FALSE(core::DisplayNamed("").has_value());
}

}  // namespace
