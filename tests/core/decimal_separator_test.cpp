#include "core/decimal_separator.h"

#include <gtest/gtest.h>

namespace {

TEST(DecimalSeparator, FirstWholeCharacterOrPoint)
{
    const struct {
        std::string regional, separator;
    } cases[] = {
        {",", ","},
        {".", "."},
        {"", "."},                     // the settings give none
        {"\u066B", "\u066B"},          // Arabic decimal separator, two bytes
        {",.", ","},                   // Windows allows up to three characters
        {"\xC3", "\xC3"},              // a broken sequence is one byte
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::DecimalSeparatorFrom(c.regional), c.separator) << '"' << c.regional << '"';
}

}  // namespace
