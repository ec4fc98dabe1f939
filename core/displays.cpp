/*
 * Supplies the fixed texts around the labels that show a value: layout names, start texts and what
 * a screen reader is told. AccessibleCaption is the common base of the spoken texts, and
 * AccessibleName and ResultAnnouncement put a value behind it.
 */
#include "displays.h"

#include "messages.h"

namespace core {

std::string_view DisplayName(Display display)
{
    switch (display) {
    case Display::Label1: return "Label1";
    case Display::ergebnisLB: return "ergebnisLB";
    case Display::einsLB: return "einsLB";
    case Display::zweiLB: return "zweiLB";
    case Display::dreiLB: return "dreiLB";
    case Display::vierLB: return "vierLB";
    case Display::fuenfLB: return "fuenfLB";
    case Display::sechsLB: return "sechsLB";
    case Display::gesamtLB: return "gesamtLB";
    }
    return "";
}

std::optional<Display> DisplayNamed(std::string_view name)
{
    // Casting the index works because the enumerators run from 0 without gaps; a new display must
    // also raise kDisplayCount or its name is not found.
    for (std::size_t i = 0; i < kDisplayCount; ++i)
        if (DisplayName(static_cast<Display>(i)) == name)
            return static_cast<Display>(i);
    return std::nullopt;
}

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
    // Only the exact row of dots in Label1 is replaced. Otherwise the result is a view of the
    // caller's text, which must outlive it.
    return display == Display::Label1 && shown == kResultStartText ? kNoResultYet : shown;
}

std::string AccessibleName(Display display, std::string_view value)
{
    // The value is spoken as given, so Label1's dots need to go through AccessibleValue first.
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
