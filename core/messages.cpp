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

std::string_view RoundingHint(bool round)
{
    return round ? kRoundingOnHint : kRoundingOffHint;
}

}  // namespace core
