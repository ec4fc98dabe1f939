#include "displays.h"

#include "messages.h"

namespace core {

std::string_view StartText(Display display)
{
    return display == Display::Label1 ? kResultStartText : kCountStartText;
}

std::string_view AccessibleCaption(Display display)
{
    switch (display) {
    case Display::einsLB: return "Note 1";
    case Display::zweiLB: return "Note 2";
    case Display::dreiLB: return "Note 3";
    case Display::vierLB: return "Note 4";
    case Display::fuenfLB: return "Note 5";
    case Display::sechsLB: return "Note 6";
    case Display::gesamtLB: return "Gesamtzahl";
    case Display::Label1:
    case Display::ergebnisLB: break;
    }
    return "Quotientling";
}

std::string_view AccessibleValue(Display display, std::string_view shown)
{
    return display == Display::Label1 && shown == kResultStartText ? kNoResultYet : shown;
}

std::string AccessibleName(Display display, std::string_view value)
{
    std::string name(AccessibleCaption(display));
    name += ": ";
    name += value;
    return name;
}

std::string ResultAnnouncement(std::string_view result)
{
    std::string announcement(AccessibleCaption(Display::Label1));
    announcement += ' ';
    announcement += result;
    return announcement;
}

}  // namespace core
