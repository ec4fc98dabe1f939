#include "messages.h"

#include <string>

#include "print_dialog_error.h"

namespace core {

std::string NotAnIntegerMessage(std::string_view text)
{
    std::string message = "'";
    message += text;
    message += "' ist kein gültiger Integerwert";
    return message;
}

std::string LinkNotOpenedMessage(std::string_view link)
{
    std::string message = "Der Link „";
    message += link;
    message += "“ konnte nicht geöffnet werden";
    return message;
}

std::string SystemErrorMessage(int code, std::string_view systemText)
{
    const std::size_t end = systemText.find_last_not_of(" \t\r\n");
    systemText = end == std::string_view::npos ? std::string_view() : systemText.substr(0, end + 1);
    std::string message = "Systemfehler.  Code: " + std::to_string(code) + ".";
    if (!systemText.empty()) {
        message += "\r\n";
        message += systemText;
    }
    return message;
}

std::string_view PrintDialogFailureMessage(unsigned long extendedError)
{
    namespace pd = print_dialog_error;
    switch (extendedError) {
    case pd::kNoDefaultPrinter:
    case pd::kNoDevices:
        return kNoDefaultPrinter;
    case pd::kGetDevModeFailure:
        // The driver has no settings data to carry what the dialog set, the
        // number of copies among it.
        return kPrinterOperationUnavailable;
    default:
        // A printer that cannot be loaded, found or matched with its
        // settings, and failures of the dialog itself.
        return kInvalidPrinter;
    }
}

std::string ErrorBoxText(std::string_view message)
{
    std::string text(message);
    if (text.empty() || text.back() != '.')
        text += '.';
    return text;
}

std::string InfoShownAnnouncement(std::string_view note)
{
    std::string sentence;
    for (const char c : note) {
        const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        if (blank) {
            // A sentence ends at its mark only where a blank follows.
            if (!sentence.empty() && (sentence.back() == '.' || sentence.back() == '!' || sentence.back() == '?'))
                break;
            if (!sentence.empty() && sentence.back() != ' ')
                sentence += ' ';
        } else {
            sentence += c;
        }
    }
    while (!sentence.empty() && sentence.back() == ' ')
        sentence.pop_back();
    return sentence.empty() ? std::string("Info") : "Info: " + sentence;
}

std::string_view RoundingHint(bool round)
{
    return round ? kRoundingOnHint : kRoundingOffHint;
}

}  // namespace core
