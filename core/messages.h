#pragma once

#include <string>
#include <string_view>

namespace core {

inline constexpr std::string_view kIntegerOverflow = "Integerüberlauf";
inline constexpr std::string_view kNoDefaultPrinter = "Zur Zeit ist kein Standarddrucker gewählt";
inline constexpr std::string_view kInvalidPrinter = "Ausgewählter Drucker ist ungültig";
inline constexpr std::string_view kPrinterOperationUnavailable = "Operation auf ausgewähltem Drucker nicht verfügbar";
inline constexpr std::string_view kPrintingInProgress = "Druckvorgang läuft";
inline constexpr std::string_view kReportNotPrinted =
    "Der Drucker hat den Auftrag nicht angenommen, die Details wurden nicht gedruckt";
// The scheduler did not answer within the few seconds the program waits for it.
inline constexpr std::string_view kPrintServiceNotAnswering =
    "Der Druckdienst antwortet nicht, die Details wurden nicht gedruckt";
inline constexpr std::string_view kPageTooSmall =
    "Die Seite ist zu klein für eine Zeile, die Details wurden nicht gedruckt";
inline constexpr std::string_view kReportNotCopied =
    "Die Zwischenablage ist belegt, die Details wurden nicht kopiert";
// A browser that keeps its clipboard from the page (no permission, no secure
// context) refuses the report.
inline constexpr std::string_view kClipboardRefused =
    "Der Browser hat den Zugriff auf die Zwischenablage verweigert, die Details wurden nicht kopiert";
inline constexpr std::string_view kRoundingOnHint = "Ergebnis wird gerundet";
inline constexpr std::string_view kRoundingOffHint = "Ergebnis wird nicht gerundet";

// Told to screen readers while the focus stays where it is.
inline constexpr std::string_view kDetailsShown = "Details angezeigt";
inline constexpr std::string_view kDetailsHidden = "Details ausgeblendet";
inline constexpr std::string_view kReportCopied = "In die Zwischenablage kopiert";
// What the result display means while it shows its row of dots.
inline constexpr std::string_view kNoResultYet = "noch kein Ergebnis";

// "'x' ist kein gültiger Integerwert" for the text that failed to convert.
std::string NotAnIntegerMessage(std::string_view text);

// "Der Link „<link>“ konnte nicht geöffnet werden": the German quotation
// marks keep a full stop after the message from reading as part of the link.
std::string LinkNotOpenedMessage(std::string_view link);

// "Systemfehler.  Code: <code>.\r\n<text>" for a failure the system reported
// with an error code, and its own text for that code. The text's closing
// line break goes (the error box ends the message with its full stop), and
// without a text there is no second line. The code is written as a signed
// number, as %d writes it.
std::string SystemErrorMessage(int code, std::string_view systemText);

// What the user is told when the print dialog fails with `extendedError`, one
// of the numbers of print_dialog_error.h or any other (not 0, which is the
// user's cancel).
std::string_view PrintDialogFailureMessage(unsigned long extendedError);

// The text of an error box: the message with a full stop appended unless it
// already ends in one.
std::string ErrorBoxText(std::string_view message);

// "Info: " and the first sentence of the info window's note, as a screen
// reader is told when the window appears; the note's line breaks and runs of
// blanks read as one blank. "Info" alone for a note without words.
std::string InfoShownAnnouncement(std::string_view note);

// The hint of the rounding switch for its checked state.
std::string_view RoundingHint(bool round);

}  // namespace core
