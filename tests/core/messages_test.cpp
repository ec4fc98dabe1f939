#include "core/messages.h"

#include <gtest/gtest.h>

TEST(Messages, ErrorBoxAppendsOneFullStop)
{
    EXPECT_EQ(core::ErrorBoxText("'h' ist kein gültiger Integerwert"), "'h' ist kein gültiger Integerwert.");
    EXPECT_EQ(core::ErrorBoxText("Integerüberlauf"), "Integerüberlauf.");
    EXPECT_EQ(core::ErrorBoxText("'.' ist kein gültiger Integerwert"), "'.' ist kein gültiger Integerwert.");
    EXPECT_EQ(core::ErrorBoxText("Schon zu Ende."), "Schon zu Ende.");
    EXPECT_EQ(core::ErrorBoxText(""), ".");
}

TEST(Messages, RoundingHintFollowsTheSwitch)
{
    EXPECT_EQ(core::RoundingHint(true), "Ergebnis wird gerundet");
    EXPECT_EQ(core::RoundingHint(false), "Ergebnis wird nicht gerundet");
}

TEST(Messages, LinkFailureQuotesTheLinkInGermanMarks)
{
    const struct {
        const char* link;
        const char* box;
    } cases[] = {
        {"http://www.example.org", "Der Link „http://www.example.org“ konnte nicht geöffnet werden."},
        {"mailto:feedback@example.org?subject=Ruhewacht",
         "Der Link „mailto:feedback@example.org?subject=Ruhewacht“ konnte nicht geöffnet werden."},
        // A link that ends in a full stop keeps it inside the marks.
        {"http://example.org/.", "Der Link „http://example.org/.“ konnte nicht geöffnet werden."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        EXPECT_EQ(core::ErrorBoxText(core::LinkNotOpenedMessage(c.link)), c.box);
    }
}

TEST(Messages, InfoAnnouncementReadsTheNotesFirstSentence)
{
    const struct {
        const char* note;
        const char* announced;
    } cases[] = {
        {"Vielen Dank, dass Sie dieses \nProgramm testen und nutzen. \nIch würde mich über \n",
         "Info: Vielen Dank, dass Sie dieses Programm testen und nutzen."},
        // Windows keeps the note's lines with CR LF, and a user may edit it.
        {"  Danke!\r\nMehr.", "Info: Danke!"},
        {"Version 1.5 ist da? Ja.", "Info: Version 1.5 ist da?"},
        {"Kein Satzende  hier \n", "Info: Kein Satzende hier"},
        {" \r\n ", "Info"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(core::InfoShownAnnouncement(c.note), c.announced);
    }
}
