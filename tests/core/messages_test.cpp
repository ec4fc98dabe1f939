#include "core/messages.h"

#include <gtest/gtest.h>

#include <string_view>

#include "core/print_dialog_error.h"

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

TEST(Messages, SystemErrorGivesTheCodeAndTheSystemsText)
{
    const struct {
        int code;
        const char* systemText;
        const char* box;
    } cases[] = {
        // The system's text ends in a line break, which the box drops.
        {1722, "Der RPC-Server ist nicht verfügbar.\r\n",
         "Systemfehler.  Code: 1722.\r\nDer RPC-Server ist nicht verfügbar."},
        {5, "Zugriff verweigert", "Systemfehler.  Code: 5.\r\nZugriff verweigert."},
        // A code the system has no text for: no empty second line.
        {536870913, "", "Systemfehler.  Code: 536870913."},
        {87, " \r\n", "Systemfehler.  Code: 87."},
        // Codes with the top bit set are written as the signed number they
        // are to %d.
        {static_cast<int>(0x800706BAu), "Der RPC-Server ist nicht verfügbar.",
         "Systemfehler.  Code: -2147023174.\r\nDer RPC-Server ist nicht verfügbar."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(core::ErrorBoxText(core::SystemErrorMessage(c.code, c.systemText)), c.box);
    }
}

TEST(Messages, PrintDialogFailuresAreToldAsThePrinterMessages)
{
    namespace pd = core::print_dialog_error;
    const struct {
        unsigned long error;
        std::string_view message;
    } cases[] = {
        {pd::kNoDefaultPrinter, "Zur Zeit ist kein Standarddrucker gewählt"},
        {pd::kNoDevices, "Zur Zeit ist kein Standarddrucker gewählt"},
        // The driver gave no settings data, where the copies would go.
        {pd::kGetDevModeFailure, "Operation auf ausgewähltem Drucker nicht verfügbar"},
        {pd::kLoadDriverFailure, "Ausgewählter Drucker ist ungültig"},
        {pd::kPrinterNotFound, "Ausgewählter Drucker ist ungültig"},
        {pd::kDevNamesDevModeMismatch, "Ausgewählter Drucker ist ungültig"},
        // Failures of the dialog itself rather than of a printer.
        {pd::kDialogFailure, "Ausgewählter Drucker ist ungültig"},
        {0x0002, "Ausgewählter Drucker ist ungültig"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(core::PrintDialogFailureMessage(c.error), c.message);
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
