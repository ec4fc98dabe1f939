// The look-up of the default printer that comes before the print dialog,
// with the spooler's answer faked: wine's own look-up reads its registry and
// knows no failure but "not found", which a stopped spooler on Windows is
// not.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <string_view>

#include "core/core_error.h"
#include "core/messages.h"
#include "win32/print_dialog.h"

namespace {

// What the faked spooler answers.
BOOL fakeResult = FALSE;
DWORD fakeError = 0;

BOOL WINAPI FakeGetDefaultPrinter(LPWSTR, LPDWORD)
{
    SetLastError(fakeError);
    return fakeResult;
}

// The message the print button would show, empty when the dialog may open.
std::string Outcome(BOOL result, DWORD error)
{
    fakeResult = result;
    fakeError = error;
    try {
        win32::RequireDefaultPrinter(FakeGetDefaultPrinter);
        return {};
    } catch (const core::CoreError& failure) {
        return failure.message();
    }
}

}  // namespace

TEST(RequireDefaultPrinter, NoneIsToldAsSuchAndOtherFailuresAsSystemErrors)
{
    const struct {
        const char* what;
        BOOL result;
        DWORD error;
        std::string_view message;
    } cases[] = {
        {"a default printer", TRUE, 0, ""},
        // Asked for the size of the name only, the look-up fails even when
        // there is a printer.
        {"a name that wants a buffer", FALSE, ERROR_INSUFFICIENT_BUFFER, ""},
        {"none", FALSE, ERROR_FILE_NOT_FOUND, core::kNoDefaultPrinter},
        // A code the system has no text for: the code alone.
        {"an error without a text", FALSE, 0x20000001, "Systemfehler.  Code: 536870913."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Outcome(c.result, c.error), c.message);
    }
}

TEST(RequireDefaultPrinter, StoppedSpoolerIsToldWithTheSystemsText)
{
    // What Windows answers while the print spooler service is stopped.
    const std::string message = Outcome(FALSE, RPC_S_SERVER_UNAVAILABLE);
    const std::string_view head = "Systemfehler.  Code: 1722.\r\n";
    ASSERT_EQ(message.substr(0, head.size()), head) << message;
    const std::string text = message.substr(head.size());
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.find_last_of("\r\n"), std::string::npos) << "the system's line break stays: " << text;
}
