/*
 * Checks the texts that go with the form's displays: the name and value given to screen readers,
 * the announcement of a result and the text shown at the start. They are linked by the start text,
 * a row of dots in one display that must be read out as words.
 */
#include "core/displays.h"

#include <gtest/gtest.h>

using core::Display;

TEST(Displays, ReadersHearCaptionAndValue)
{
    // Label1 and ergebnisLB share the caption Quotientling, so the same value must give both the
    // same name.
    const struct {
        Display display;
        const char* value;
        const char* name;
    } cases[] = {
        {Display::einsLB, "1", "Note 1: 1"},      {Display::zweiLB, "2", "Note 2: 2"},
        {Display::dreiLB, "0", "Note 3: 0"},      {Display::vierLB, "12", "Note 4: 12"},
        {Display::fuenfLB, "0", "Note 5: 0"},     {Display::sechsLB, "3", "Note 6: 3"},
        {Display::gesamtLB, "3", "Gesamtzahl: 3"},
        {Display::ergebnisLB, "1,67", "Quotientling: 1,67"},
        {Display::Label1, "1,67", "Quotientling: 1,67"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::AccessibleName(c.display, c.value), c.name);
    }
    // The tally labels follow the grades in order.
    for (std::size_t grade = 1; grade <= core::kTallyDisplays.size(); ++grade)
        EXPECT_EQ(core::AccessibleCaption(core::kTallyDisplays[grade - 1]), "Note " + std::to_string(grade));
}

// The replacement depends on display and text together; either one alone leaves the value as it
// is.
TEST(Displays, TheRowOfDotsIsNoResultYet)
{
    EXPECT_EQ(core::AccessibleValue(Display::Label1, core::kResultStartText), "noch kein Ergebnis");
    EXPECT_EQ(core::AccessibleValue(Display::Label1, "1,67"), "1,67");
    // Only the big result display starts with the dots.
    EXPECT_EQ(core::AccessibleValue(Display::ergebnisLB, core::kResultStartText), core::kResultStartText);
    EXPECT_EQ(core::AccessibleValue(Display::gesamtLB, "0"), "0");
}

TEST(Displays, ResultAnnouncementHasNoColon)
{
    EXPECT_EQ(core::ResultAnnouncement("1,67"), "Quotientling 1,67");
    EXPECT_EQ(core::ResultAnnouncement("2"), "Quotientling 2");
}

TEST(Displays, StartTexts)
{
    // The 36 dots are spelled out here, so a change of the start text's length fails this test.
    EXPECT_EQ(core::StartText(Display::Label1), std::string(36, '.'));
    for (const Display display : {Display::ergebnisLB, Display::einsLB, Display::sechsLB, Display::gesamtLB})
        EXPECT_EQ(core::StartText(display), "0");
}
