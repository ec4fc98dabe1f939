#include "messages.h"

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
