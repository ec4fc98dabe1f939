#pragma once

#include <string>
#include <string_view>

namespace core {

// The maker's settings of a build, as the info window shows them.
struct MakerSettings {
    std::string_view credit;       // the credit line
    std::string_view webAddress;   // "www.example.org", or a whole URL
    std::string_view mailAddress;  // "feedback@example.org"
};

// The subject a feedback mail starts with.
inline constexpr std::string_view kMailSubject = "Ruhewacht";

// The two links of the info window, as the desktop's opener takes them.
struct InfoLinks {
    std::string web;   // the web address as an http URL, unless it names its own scheme
    std::string mail;  // "mailto:" address "?subject=Ruhewacht"
    friend bool operator==(const InfoLinks&, const InfoLinks&) = default;
};

// The links for the maker's addresses. The mail address is percent-encoded
// (UTF-8) wherever it holds a character that would end the address or is not
// allowed in a URL, so that "?" or "#" in it never starts the query or the
// fragment and the subject is always the one given; the web address is
// taken as written.
InfoLinks InfoLinksFor(const MakerSettings& maker);

}  // namespace core
