#include "info_links.h"

namespace core {

namespace {

// A path character of a URL (RFC 3986: unreserved, sub-delims, ":" and "@"),
// with "/" and the brackets, which a mail address may hold as they are.
bool StaysAsWritten(unsigned char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    constexpr std::string_view kAllowed = "-._~!$&'()*+,;=:@/[]";
    return kAllowed.find(static_cast<char>(c)) != std::string_view::npos;
}

std::string PercentEncoded(std::string_view text)
{
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char byte : text) {
        const auto c = static_cast<unsigned char>(byte);
        if (StaysAsWritten(c)) {
            encoded += byte;
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0x0F];
        }
    }
    return encoded;
}

}  // namespace

InfoLinks InfoLinksFor(const MakerSettings& maker)
{
    InfoLinks links;
    if (maker.webAddress.find("://") == std::string_view::npos)
        links.web = "http://";
    links.web += maker.webAddress;
    links.mail = "mailto:" + PercentEncoded(maker.mailAddress) + "?subject=";
    links.mail += kMailSubject;
    return links;
}

}  // namespace core
