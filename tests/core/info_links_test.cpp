/*
 * Checks the web and mail links that core::InfoLinksFor builds from the info texts. Each test
 * varies one address, holds the other texts fixed and compares the finished link as a whole.
 */
#include "core/info_links.h"

#include <gtest/gtest.h>

namespace {

// An address that already has a scheme comes back unchanged, so https is not turned into http and
// no second prefix is added.
TEST(InfoLinks, WebAddressGetsHttpUnlessItNamesAScheme)
{
    const struct {
        const char* address;
        const char* link;
    } cases[] = {
        {"www.example.org", "http://www.example.org"},
        {"example.org/seite?a=1", "http://example.org/seite?a=1"},
        {"https://www.example.org/", "https://www.example.org/"},
        {"http://www.example.org", "http://www.example.org"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(core::InfoLinksFor({"Freeware", c.address, "feedback@example.org"}).web, c.link);
    }
}

// Encoding works on UTF-8 bytes: ö is C3 B6 and becomes %C3%B6. An unencoded ? in the address
// would start the query too early, hence %3F; & and = may stay, as they separate nothing before
// the query.
TEST(InfoLinks, MailLinkCarriesTheSubjectAndIsEncoded)
{
    const struct {
        const char* address;
        const char* link;
    } cases[] = {
        {"feedback@example.org", "mailto:feedback@example.org?subject=Ruhewacht"},
        {"a+b@example.org", "mailto:a+b@example.org?subject=Ruhewacht"},
        {"o'neil.x_y-z~1@example.org", "mailto:o'neil.x_y-z~1@example.org?subject=Ruhewacht"},
        // Characters that would start a query or fragment stay in the address.
        {"x?y#z@example.org", "mailto:x%3Fy%23z@example.org?subject=Ruhewacht"},
        {"a&subject=x@example.org", "mailto:a&subject=x@example.org?subject=Ruhewacht"},
        // A percent sign is a character of the address, not an escape.
        {"100%@example.org", "mailto:100%25@example.org?subject=Ruhewacht"},
        {"a b\"<c>@example.org", "mailto:a%20b%22%3Cc%3E@example.org?subject=Ruhewacht"},
        {"jörg@example.org", "mailto:j%C3%B6rg@example.org?subject=Ruhewacht"},
        {"", "mailto:?subject=Ruhewacht"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(core::InfoLinksFor({"Freeware", "www.example.org", c.address}).mail, c.link);
    }
}

}  // namespace
